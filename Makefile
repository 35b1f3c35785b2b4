# The two commands of the README: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test build configure deps bench asan tsan fuzz clean guide-pictures

deps:
	@scripts/install-deps

# One compiler for every build the README names (`make test`, `make asan`, `make tsan`,
# `make fuzz`): clang, so that what `make test` (and CI) compiles, the sanitizer and fuzz builds
# compile too. A build folder configured with another compiler is configured afresh.
CLANG = -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CLANG) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/app/orvix-vuzedido

# Every test runs under a private X server, so the OpenGL tests have one; the others
# choose the offscreen platform themselves. The server must not reset when its last client
# leaves: a window test starting during the reset would be refused its connection.
test: build
	xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The guide's pictures (docs/*.png) made again: every journey run with ORVIX_GUIDE_PICTURES naming a
# folder of the build, where each screenshot the guide shows is written as the guide shows it, then
# copied into docs/ (see docs/development.md).
GUIDE_PICTURES = $(CURDIR)/$(BUILD_DIR)/guide-pictures
guide-pictures: build
	@rm -rf $(GUIDE_PICTURES) && mkdir -p $(GUIDE_PICTURES)
	ORVIX_GUIDE_PICTURES=$(GUIDE_PICTURES) xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) -L journey
	cp $(GUIDE_PICTURES)/*.png docs/

bench: deps
	@cmake -S . -B $(BUILD_DIR)-bench -G Ninja $(CLANG) -DCMAKE_BUILD_TYPE=Release -DORVIX_BUILD_TESTS=OFF -DORVIX_BUILD_BENCHMARKS=ON >/dev/null
	@cmake --build $(BUILD_DIR)-bench -j $(JOBS)

# Every test in a clang build of its own with AddressSanitizer (leaks checked) and
# UndefinedBehaviorSanitizer. The options hold while building too: listing a suite's tests runs it.
# tests/sanitizers/ holds the suppressions, for reports from outside our code only.
SANITIZER_RULES = $(CURDIR)/tests/sanitizers
ASAN_ENV = ASAN_OPTIONS=detect_leaks=1:strict_init_order=1:detect_stack_use_after_return=1 \
  LSAN_OPTIONS=suppressions=$(SANITIZER_RULES)/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
asan: deps
	@cmake -S . -B $(BUILD_DIR)-asan -G Ninja $(CLANG) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DORVIX_SANITIZE=address,undefined -DCMAKE_CXX_FLAGS="-fno-sanitize-recover=undefined" >/dev/null
	@$(ASAN_ENV) cmake --build $(BUILD_DIR)-asan -j $(JOBS)
	$(ASAN_ENV) xvfb-run -a -s "-screen 0 1600x1000x24 -noreset" ctest --test-dir $(BUILD_DIR)-asan --output-on-failure -j $(JOBS)

# The tests of the libraries that run work on threads of their own under ThreadSanitizer: core and
# platform (threads, timers, tasks, locks, the HTTPS workers), persistence and model (background
# saves, autosave, thumbnails decoded on workers), imaging (pixel loops split across threads), ui (a
# shipped picture loaded once for every thread, a check row's task thread), canvas (pages drawn off
# the main thread at full resolution), album (its used images read from other threads), online (the
# download pool, the service's asynchronous requests), export (pages rendered in bands on the pool's
# workers, fills made by whichever thread first reads a row), ordering (an order's checks on task
# threads, the upload window following the upload service's workers), app (the import reads and
# decodes the next photograph on a worker), images (the grid's thumbnails fitted to their cells on
# workers), gallery (a wall's background save storing its room on the save worker while the window
# fetches the room's photograph, rooms decoded on workers, walls drawn with their photographs read
# ahead), brander (a batch written on every core), collage (its pages drawn with their photographs
# read ahead) and the saves run in child processes.
# The interrupted order upload, the killed import, the killed brander batch, the killed rating
# write and the adds killed after their background saves fork a child of the threaded test process that starts threads of its own, which
# ThreadSanitizer cannot follow; they run in `make test` and `make asan`. The slideshow's
# second-screen run belongs to a suite this build leaves out.
TSAN_SUITES = core platform persistence model imaging ui images canvas album gallery brander collage online export ordering app reliability
TSAN_ENV = TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1:suppressions=$(SANITIZER_RULES)/tsan.supp
tsan: deps
	@cmake -S . -B $(BUILD_DIR)-tsan -G Ninja $(CLANG) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVIX_SANITIZE=thread >/dev/null
	@$(TSAN_ENV) cmake --build $(BUILD_DIR)-tsan -j $(JOBS) --target $(addprefix tests_,$(TSAN_SUITES))
	$(TSAN_ENV) ctest --test-dir $(BUILD_DIR)-tsan --output-on-failure -j $(JOBS) -L headless \
	  -E '(_NOT_BUILT|^FuzzReplay\.|^InterruptedOrderUpload\.|^KilledImport\.|^KilledBranderBatch\.|^KilledRatingWrite\.|/KilledRatingWriteAt\.|^KilledAfterAdds\.|^SlideshowOnTheSecondScreen$$)'

# The fuzz targets (fuzz/) in a clang build of their own with AddressSanitizer and
# UndefinedBehaviorSanitizer, each run for FUZZ_SECONDS from its generated seeds (FUZZ_TARGETS
# names some of them to run only those); fuzz/coverage-ignorelist.txt names the pixel arithmetic
# left without coverage instrumentation. The build runs the picture generators under the same
# sanitizers, so it takes the leak rules of `make asan`. Findings are written to $(BUILD_DIR)-fuzz/fuzz/findings/<target>/.
FUZZ_SECONDS ?= 60
fuzz: deps
	@cmake -S . -B $(BUILD_DIR)-fuzz -G Ninja $(CLANG) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DORVIX_FUZZ=ON -DORVIX_SANITIZE=address,undefined,fuzzer-no-link \
	  -DCMAKE_CXX_FLAGS="-fno-sanitize-recover=undefined -fno-sanitize=vptr -fsanitize-coverage-ignorelist=$(CURDIR)/fuzz/coverage-ignorelist.txt" >/dev/null
	@$(ASAN_ENV) cmake --build $(BUILD_DIR)-fuzz -j $(JOBS) --target fuzzers
	fuzz/run-fuzzers $(BUILD_DIR)-fuzz $(FUZZ_SECONDS) $(JOBS)

clean:
	rm -rf $(BUILD_DIR) $(BUILD_DIR)-bench $(BUILD_DIR)-asan $(BUILD_DIR)-tsan $(BUILD_DIR)-fuzz
