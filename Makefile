# Thin wrapper over CMake: `make run` starts Loopora with the demo lesson, `make test` runs every test.
# Both install what is missing first (scripts/setup-deps).

BUILD := build/release

.PHONY: run test build setup clean

setup:
	@scripts/setup-deps

build: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD)

run: build
	@$(BUILD)/app/loopora $(BUILD)/examples/lesson1.wav

test: setup
	@scripts/run-tests

clean:
	rm -rf build
