# The two commands of the README: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test build configure deps bench tsan fuzz clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/app/orvix-vuzedido

# Every test runs under a private X server, so the OpenGL tests have one; the others
# choose the offscreen platform themselves.
test: build
	xvfb-run -a -s "-screen 0 1600x1000x24" ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(BUILD_DIR)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVIX_BUILD_TESTS=OFF -DORVIX_BUILD_BENCHMARKS=ON >/dev/null
	@cmake --build $(BUILD_DIR)-bench -j $(JOBS)

# The core and platform tests under ThreadSanitizer.
tsan: deps
	@cmake -S . -B $(BUILD_DIR)-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVIX_SANITIZE=thread >/dev/null
	@cmake --build $(BUILD_DIR)-tsan -j $(JOBS) --target tests_core tests_platform
	TSAN_OPTIONS=halt_on_error=1 ctest --test-dir $(BUILD_DIR)-tsan --output-on-failure -j $(JOBS) -R '^(Timer|MainThread|Thread|Guid|AppLog|AppConfig|Extensions|EventManager|EventRecords|Task|SimpleLock|PropertyChange|Observable|Queue|Dictionary)'

# The fuzz targets (fuzz/) in a clang build of their own with AddressSanitizer and
# UndefinedBehaviorSanitizer, each run for FUZZ_SECONDS from its generated seeds (FUZZ_TARGETS
# names some of them to run only those). Findings are written to $(BUILD_DIR)-fuzz/fuzz/findings/<target>/.
FUZZ_SECONDS ?= 60
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(BUILD_DIR)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DORVIX_FUZZ=ON -DORVIX_SANITIZE=address,undefined,fuzzer-no-link \
	  -DCMAKE_CXX_FLAGS="-fno-sanitize-recover=undefined -fno-sanitize=vptr" >/dev/null
	@cmake --build $(BUILD_DIR)-fuzz -j $(JOBS) --target fuzzers
	fuzz/run-fuzzers $(BUILD_DIR)-fuzz $(FUZZ_SECONDS) $(JOBS)

clean:
	rm -rf $(BUILD_DIR) $(BUILD_DIR)-bench $(BUILD_DIR)-tsan $(BUILD_DIR)-fuzz
