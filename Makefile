# Thin wrapper over CMake: `make run` starts Loopora with the demo lesson, `make test` runs every test,
# `make fuzz SECONDS=600` runs each fuzz target that long, `make deb` makes the Debian package. All install what is missing first
# (scripts/setup-deps). The program a learner runs is a plain optimised build of its own (build/app);
# the tests build their own configurations, checked by the sanitizers (scripts/run-tests).

BUILD := build/app
# -O2 as the tested builds use (GCC 12 at -O3 reports false overlaps in std::string and -Werror stops),
# hardened as Debian builds its packages: checked buffer functions, relocations read-only at start.
HARDENING := -D_FORTIFY_SOURCE=2
RELEASE_FLAGS := -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG $(HARDENING)" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG $(HARDENING)" \
	-DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro,-z,now" -DCMAKE_SHARED_LINKER_FLAGS="-Wl,-z,relro,-z,now"
# How long `make fuzz` runs each fuzz target, in seconds.
SECONDS ?= 60

.PHONY: run test build setup clean fuzz deb

setup:
	@scripts/setup-deps

build: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DLOOPORA_TESTS=OFF \
		-DLOOPORA_DEVELOPER_TOOLS=OFF -DLOOPORA_BENCHMARKS=OFF $(RELEASE_FLAGS) >/dev/null
	@cmake --build $(BUILD)

run: build
	@$(BUILD)/app/loopora $(BUILD)/examples/lesson1.wav

# The Debian package of what `make build` makes: build/app/loopora_VERSION_ARCH.deb.
deb: build
	@cd $(BUILD) && cpack -G DEB

test: setup
	@scripts/run-tests

fuzz: setup
	@scripts/fuzz $(SECONDS)

clean:
	rm -rf build
