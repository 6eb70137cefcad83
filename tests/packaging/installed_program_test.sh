#!/usr/bin/env bash
# Installs the 'program' component into a scratch prefix and uses it as a new learner would: from
# another folder, as a user who cannot write the prefix. Checks that the files a desktop and a
# distribution need are there and valid, that no developer's tool came along, that --version answers
# without a display, and that a first run keeps its files in the user's folders only.
#
#   installed_program_test.sh BUILD_FOLDER PROJECT_VERSION
set -euo pipefail

build=$1 version=$2
scratch=$(mktemp -d)
program_pid=
cleanup() {
  [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# Every outside command gets a bound, so that one that hangs is named instead of the whole test
# timing out without a word.
bounded() { timeout 60 "$@" || { local status=$?; [[ $status -eq 124 ]] && fail "$1 did not finish in 60 s"; return $status; }; }

prefix=$scratch/usr
bounded cmake --install "$build" --component program --prefix "$prefix" >/dev/null
touch "$scratch/installed"

for file in bin/loopora lib/loopora/liborvane.so.1 share/loopora/forms/Form1.frm \
    share/loopora/fonts/loopora-fonts.conf share/applications/loopora.desktop \
    share/metainfo/org.loopora.Loopora.metainfo.xml share/icons/hicolor/scalable/apps/loopora.svg \
    share/icons/hicolor/48x48/apps/loopora.png share/icons/hicolor/256x256/apps/loopora.png \
    share/man/man1/loopora.1.gz share/doc/loopora/copyright; do
  [[ -f $prefix/$file ]] || fail "$file is not installed"
done
[[ $(ls "$prefix/bin") == loopora ]] || fail "bin holds more than the program: $(ls "$prefix/bin" | tr '\n' ' ')"

bounded appstreamcli validate --no-net "$prefix/share/metainfo/org.loopora.Loopora.metainfo.xml" >/dev/null ||
  fail "appstreamcli: $(appstreamcli validate --no-net "$prefix/share/metainfo/org.loopora.Loopora.metainfo.xml")"
bounded desktop-file-validate "$prefix/share/applications/loopora.desktop" || fail "the desktop entry is not valid"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/org.loopora.Loopora.metainfo.xml" ||
  fail "the metainfo's release is not $version"
bounded man --warnings -l "$prefix/share/man/man1/loopora.1.gz" >/dev/null 2>"$scratch/man-warnings"
[[ ! -s $scratch/man-warnings ]] || fail "man: $(cat "$scratch/man-warnings")"

# A learner of their own: not root, a home of their own, the prefix not writable.
home=$scratch/home elsewhere=$scratch/elsewhere
mkdir -p "$home" "$elsewhere"
sox -q -n -r 16000 -c 1 "$elsewhere/lesson.wav" synth 3 sine 440
as_learner=()
if [[ $(id -u) -eq 0 ]]; then
  chown -R nobody: "$home" "$elsewhere"
  chmod 755 "$scratch"
  as_learner=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
run() {
  (cd "$elsewhere" && exec env -i PATH=/usr/bin:/bin HOME="$home" "${as_learner[@]}" "$@")
}

answer=$(run timeout 60 "$prefix/bin/loopora" --version) || fail "loopora --version failed"
[[ $answer == "Loopora $version" ]] || fail "loopora --version said '$answer'"
run timeout 60 "$prefix/bin/loopora" --help | grep -q -- "--new-window" || fail "loopora --help names no options"

# The first run opens a file; the recent list is written under ~/.config/loopora, nothing beside the program.
# Not through run(): a function in the background is a process of its own, which the kill would leave.
(cd "$elsewhere" && exec env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen "${as_learner[@]}" \
  "$prefix/bin/loopora" --new-window lesson.wav) >"$scratch/run.log" 2>&1 &
program_pid=$!
for _ in $(seq 600); do
  [[ -s $home/.config/loopora/Recent.set ]] && break
  kill -0 "$program_pid" 2>/dev/null || fail "the program stopped: $(cat "$scratch/run.log")"
  sleep 0.1
done
grep -q "$elsewhere/lesson.wav" "$home/.config/loopora/Recent.set" 2>/dev/null ||
  fail "the first run did not write Recent.set: $(cat "$scratch/run.log")"
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=
stray=$(find "$prefix" -newer "$scratch/installed")
[[ -z $stray ]] || fail "the program wrote into the prefix: $stray"
echo "installed program: $(du -sh "$prefix" | cut -f1)"
