# The two commands that matter: `make run` and `make test`.
# Both install what is missing (scripts/setup), then build with CMake and Ninja.

BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: setup configure build test run screenshot asan fuzz bench install package clean

setup:
	@scripts/setup

configure: setup
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
		echo "run: no display to show the window on; 'make screenshot' renders it into $(BUILD)/screenshot.png"; \
	else \
		$(BUILD)/bin/trellis examples/sample.htm; \
	fi

# The window with examples/sample.htm, and checking the links of a topic,
# rendered on a virtual X server.
screenshot: build
	@xvfb-run -a -s "-screen 0 1280x720x24" scripts/screenshot $(BUILD)
	@xvfb-run -a -s "-screen 0 1280x720x24" scripts/screenshot-check $(BUILD)

# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer.
asan: setup
	@test -f $(ASAN_BUILD)/build.ninja || cmake -S . -B $(ASAN_BUILD) -G Ninja \
		-DCMAKE_BUILD_TYPE=Debug -DTRELLIS_SANITIZE=ON
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && \
		ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp \
		ctest --output-on-failure -j $(JOBS)

# Each libFuzzer target (fuzz/) for FUZZ_SECONDS, under ASan and UBSan, built
# with clang apart from the rest: FUZZ_TARGETS picks some of reader, url, dump.
FUZZ_SECONDS ?= 300
FUZZ_TARGETS ?= reader url dump
fuzz: setup
	@test -f $(FUZZ_BUILD)/build.ninja || CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELLIS_FUZZ=ON
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(addprefix fuzz-,$(FUZZ_TARGETS))
	@scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

bench: setup
	@test -f build-bench/build.ninja || cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
	@cmake --build build-bench -j $(JOBS)
	@scripts/bench build-bench

install: build
	@cmake --install $(BUILD)

# A Debian package of both programs with their desktop files: $(BUILD)/trellis_*.deb.
package: build
	@cd $(BUILD) && cpack

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) build-bench
