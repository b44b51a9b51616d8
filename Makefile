# Thin wrapper over CMake. `make play` and `make test` set up the machine first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=Release
# The sanitizer and fuzzing builds each have a folder of their own.
ASAN_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
# The browser build (Debian's Emscripten) and its headless-Chromium tests.
WEB_DIR ?= build-web
WEB_JOBS ?= $(JOBS)
WEB_SEED ?= 7
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	ASAN_SYMBOLIZER_PATH=$(firstword $(wildcard /usr/bin/llvm-symbolizer-19) $(shell command -v llvm-symbolizer))

.PHONY: play test setup configure build bench screenshot clean test-asan fuzz soak web web-test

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

# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer (leaks included).
test-asan: setup
	@if [ ! -f $(ASAN_DIR)/build.ninja ]; then cmake -S . -B $(ASAN_DIR) $(CMAKE_FLAGS) -DREEF_SANITIZE=ON -DREEF_BUILD_BENCH=OFF; fi
	cmake --build $(ASAN_DIR) -j $(JOBS)
	$(SANITIZER_ENV) ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)

# Every libFuzzer target of tests/fuzz for FUZZ_SECONDS each, one line per target.
fuzz: setup
	@if [ ! -f $(FUZZ_DIR)/build.ninja ]; then cmake -S . -B $(FUZZ_DIR) $(CMAKE_FLAGS) -DREEF_FUZZ=ON -DREEF_BUILD_TESTS=OFF -DREEF_BUILD_BENCH=OFF; fi
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash tests/fuzz/run $(FUZZ_DIR)

# 1,000 headless autoplay matches with kill -9 at random moments (SOAK_MATCHES, SOAK_SEED).
soak: setup build
	python3 scripts/soak --build $(BUILD_DIR)

# The game as a web page in $(WEB_DIR)/reefclash.html (serve the folder over HTTP).
web:
	bash scripts/web/build $(WEB_DIR) $(WEB_JOBS)

# The page in headless Chromium: boot to the first match, a touch steers, a screenshot,
# a reload keeps the played count, and the seeded first match ends as on the desktop.
web-test: web build
	bash scripts/web/test $(WEB_DIR) $(BUILD_DIR) $(WEB_SEED)

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR) $(WEB_DIR)
