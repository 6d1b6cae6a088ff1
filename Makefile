# Thin wrapper over CMake: `make run` and `make test` do all the set-up.
BUILD  ?= build
ASAN   ?= build-asan
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60

.PHONY: all deps build run test test-asan bench fuzz clean

all: build

deps:
	@sh tools/deps.sh

$(BUILD)/Makefile: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ "$$SDL_VIDEODRIVER" != dummy ]; then \
		echo "2wordmill needs an X display (DISPLAY is not set)"; exit 1; fi
	cd $(BUILD)/run && ./2wordmill

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DWORDMILL_SANITIZE=ON
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ctest --output-on-failure -j $(JOBS) -LE e2e

bench: deps
	bench/engine

# The engine's fuzz targets (clang, libFuzzer, ASan, UBSan), each for
# FUZZ_SECONDS; builds in build-fuzz.
fuzz:
	FUZZ_SECONDS=$(FUZZ_SECONDS) sh fuzz/run.sh

clean:
	rm -rf $(BUILD) $(ASAN) build-fuzz
