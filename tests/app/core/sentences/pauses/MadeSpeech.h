// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Spoken lessons made by the tests: each sentence spoken by espeak-ng, trimmed of its own silence
// by sox, and joined with silences of known lengths, so that where every pause lies is known to
// the sample.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace made_speech {

struct KnownPause {
  double start;
  double end;
};

struct Lesson {
  std::filesystem::path file;
  double length = 0;
  std::vector<KnownPause> pauses;  // between sentences, not at the edges
};

inline bool run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

inline std::optional<double> lengthOf(const std::filesystem::path& file) {
  FILE* pipe = popen(("soxi -D '" + file.string() + "' 2>/dev/null").c_str(), "r");
  if (!pipe) return std::nullopt;
  double seconds = 0;
  const bool read = std::fscanf(pipe, "%lf", &seconds) == 1;
  pclose(pipe);
  return read ? std::optional(seconds) : std::nullopt;
}

struct LessonRecipe {
  int wordsPerMinute = 160;
  std::vector<double> gaps;  // silence after each sentence but the last
  double lead = 0.5;         // silence before the first and after the last sentence
  double noiseVolume = 0;    // white noise under everything, as a fraction of full scale
  std::string extension = "wav";
};

// Sentences without commas, so that the only pauses in the lesson are the ones put there.
inline const std::vector<std::string>& sentences() {
  static const std::vector<std::string> kSentences{
      "Could you tell me when the next train to Oxford leaves",
      "The next one leaves at a quarter past ten from platform four", "How long does the journey take",
      "About an hour but it stops at every station on the way", "That will be twenty two pounds fifty"};
  return kSentences;
}

// Nothing when a tool is missing or failed.
inline std::optional<Lesson> makeLesson(const std::filesystem::path& folder, const LessonRecipe& recipe) {
  constexpr int kRate = 22050;
  const std::string format = " -r " + std::to_string(kRate) + " -c 1 -b 16 ";
  const auto silence = [&](const std::string& name, double seconds) -> std::optional<std::filesystem::path> {
    const auto file = folder / name;
    if (!run("sox -n" + format + "'" + file.string() + "' trim 0 " + std::to_string(seconds))) return std::nullopt;
    return file;
  };
  Lesson lesson;
  std::string parts;
  const auto lead = silence("lead.wav", recipe.lead);
  if (!lead) return std::nullopt;
  parts += " '" + lead->string() + "'";
  double at = recipe.lead;
  const size_t count = recipe.gaps.size() + 1;
  for (size_t i = 0; i < count; ++i) {
    const auto raw = folder / ("raw" + std::to_string(i) + ".wav");
    const auto clip = folder / ("clip" + std::to_string(i) + ".wav");
    const std::string& text = sentences()[i % sentences().size()];
    if (!run("espeak-ng -v en-us -s " + std::to_string(recipe.wordsPerMinute) + " -w '" + raw.string() + "' '" + text +
             "'") ||
        !run("sox '" + raw.string() + "'" + format + "'" + clip.string() +
             "' silence 1 0.005 -60d reverse silence 1 0.005 -60d reverse")) {
      return std::nullopt;
    }
    const auto spoken = lengthOf(clip);
    if (!spoken) return std::nullopt;
    at += *spoken;
    parts += " '" + clip.string() + "'";
    if (i + 1 < count) {
      const auto gap = silence("gap" + std::to_string(i) + ".wav", recipe.gaps[i]);
      if (!gap) return std::nullopt;
      lesson.pauses.push_back({at, at + recipe.gaps[i]});
      at += recipe.gaps[i];
      parts += " '" + gap->string() + "'";
    }
  }
  parts += " '" + lead->string() + "'";
  lesson.length = at + recipe.lead;

  auto joined = folder / "joined.wav";
  if (!run("sox" + parts + " '" + joined.string() + "'")) return std::nullopt;
  if (recipe.noiseVolume > 0) {
    const auto noise = folder / "noise.wav";
    const auto noisy = folder / "noisy.wav";
    if (!run("sox -n" + format + "'" + noise.string() + "' synth " + std::to_string(lesson.length) +
             " whitenoise vol " + std::to_string(recipe.noiseVolume)) ||
        !run("sox -m '" + joined.string() + "' '" + noise.string() + "' '" + noisy.string() + "'")) {
      return std::nullopt;
    }
    joined = noisy;
  }
  lesson.file = folder / ("lesson." + recipe.extension);
  if (recipe.extension == "wav") {
    std::filesystem::rename(joined, lesson.file);
  } else if (!run("ffmpeg -y -i '" + joined.string() + "' -q:a 4 '" + lesson.file.string() + "'")) {
    return std::nullopt;
  }
  return lesson;
}

}  // namespace made_speech
