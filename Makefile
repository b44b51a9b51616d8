# Thin wrapper over CMake. `make play` and `make test` set up the machine first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=Release

.PHONY: play test setup configure build bench screenshot clean

play: setup build
	./$(BUILD_DIR)/bin/reefclash $(ARGS)

test: setup build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

setup:
	bash scripts/setup

configure:
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS); fi

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

bench: setup build
	bash scripts/run-benchmarks $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)
