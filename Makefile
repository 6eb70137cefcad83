# Thin wrapper over CMake: `make run` starts Loopora with the demo lesson, `make test` runs every test,
# `make fuzz SECONDS=600` runs each fuzz target that long. All install what is missing first
# (scripts/setup-deps). The program and the tests share one build, checked for undefined behaviour.

BUILD := build/release
# How long `make fuzz` runs each fuzz target, in seconds.
SECONDS ?= 60

.PHONY: run test build setup clean fuzz

setup:
	@scripts/setup-deps

build: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLOOPORA_UBSAN=ON >/dev/null
	@cmake --build $(BUILD)

run: build
	@$(BUILD)/app/loopora $(BUILD)/examples/lesson1.wav

test: setup
	@scripts/run-tests

fuzz: setup
	@scripts/fuzz $(SECONDS)

clean:
	rm -rf build
