# Thin wrapper over CMake: `make run` and `make test` do all the set-up.
BUILD  ?= build
ASAN   ?= build-asan
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60
# The builds' own makes (under cmake --build) run as sub-makes of this one:
# without this each would say "Entering directory" and "Leaving directory".
MAKEFLAGS += --no-print-directory

.PHONY: all deps build engine run test test-asan bench fuzz format clean install uninstall

all: build

# The Debian packages, when any is missing (groups in tools/deps.sh).
deps:
	@sh tools/deps.sh build

$(BUILD)/Makefile: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS)

# The engine alone, without SDL or GoogleTest: $(ENGINE)/run/wordmill.
ENGINE ?= build-engine
engine:
	@sh tools/deps.sh engine
	cmake -S . -B $(ENGINE) -DWORDMILL_ENGINE_ONLY=ON
	cmake --build $(ENGINE) -j $(JOBS)

run: deps $(BUILD)/Makefile
	cmake --build $(BUILD) --target run-folder man -j $(JOBS)
	@if [ -z "$$DISPLAY" ] && [ "$$SDL_VIDEODRIVER" != dummy ]; then \
		echo "2wordmill needs an X display (DISPLAY is not set)"; exit 1; fi
	cd $(BUILD)/run && ./2wordmill

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DWORDMILL_SANITIZE=ON
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ctest --output-on-failure -j $(JOBS) -LE e2e

bench:
	bench/engine

# The engine's fuzz targets (clang, libFuzzer, ASan, UBSan), each for
# FUZZ_SECONDS; builds in build-fuzz.
fuzz:
	@sh tools/deps.sh fuzz
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) sh fuzz/run.sh

# Applies the house style (.clang-format) to every C++ file.
format: deps
	sh tools/cxx-files.sh | xargs clang-format -i

# Installs under PREFIX (staged under DESTDIR when set) and keeps the list
# of installed files (INSTALLED) for uninstall.
PREFIX ?= /usr/local
INSTALLED ?= $(BUILD)/installed-files
install: deps $(BUILD)/Makefile
	cmake --build $(BUILD) --target run-folder man icon -j $(JOBS)
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	# DESTDIR as it is: no character of it means anything to awk here.
	STAGE="$(DESTDIR)" awk '{ print ENVIRON["STAGE"] $$0 }' \
		$(BUILD)/install_manifest.txt > "$(INSTALLED)"

# Removes the files of the last install from this build, and the folders of
# our own that held them.
uninstall:
	@[ -f "$(INSTALLED)" ] || { echo "nothing installed from $(BUILD)"; exit 1; }
	tr '\n' '\0' < "$(INSTALLED)" | xargs -0 rm -f --
	sed -n 's|/wordmill/[^/]*$$|/wordmill|p' "$(INSTALLED)" | sort -u | \
		tr '\n' '\0' | xargs -0 -r rmdir --ignore-fail-on-non-empty --
	rm -f "$(INSTALLED)"

# The build folders go, but for what the player wrote in their run folders
# (SUPP, .settings, keys: tools/clean.sh).
clean:
	@sh tools/clean.sh $(BUILD) $(ASAN) $(ENGINE) build-fuzz build-bench build-bench-handheld

# --- Handheld: ARM cross builds, each in build-ARCH (tools/handheld/) ---
# `make handheld` builds both programs for armhf, arm64 and armel, and packs
# dist/; `make test-handheld` runs the tests of each build under qemu, the
# armel engine against the native one, and the armel card in an emulated
# device against the desktop build's pictures. The data files (word lists,
# definitions, font, bitmap, manual pages) are the same bytes everywhere:
# the native build makes them once and the cross builds take them
# (WORDMILL_DATA_FROM, tools/data-files.cmake).
HANDHELD = armhf arm64 armel
.PHONY: handheld handheld-deps handheld-data test-handheld clean-handheld

handheld-data: deps $(BUILD)/Makefile
	cmake --build $(BUILD) --target dictionary assets man -j $(JOBS)

handheld-deps:
	@JOBS=$(JOBS) sh tools/handheld/deps.sh $(HANDHELD)

$(HANDHELD:%=build-%/Makefile): | handheld-deps
	cmake -S . -B $(@D) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/tools/handheld/$(@D:build-%=%).cmake \
		-DWORDMILL_SYSROOT=$(CURDIR)/$(@D)/sysroot -DWORDMILL_DATA_FROM=$(abspath $(BUILD))

handheld: handheld-deps handheld-data $(HANDHELD:%=build-%/Makefile)
	for a in $(HANDHELD); do cmake --build build-$$a -j $(JOBS) || exit 1; done
	for a in $(HANDHELD); do sh tools/handheld/pack.sh $$a build-$$a dist/wordmill-$$a.zip || exit 1; done

test-handheld: handheld build
	for a in $(HANDHELD); do (cd build-$$a && ctest --output-on-failure -j $(JOBS)) || exit 1; done
	sh tests/handheld/armel_test.sh build-armel/run/wordmill $(BUILD)/run
	sh tests/handheld/device.sh dist/wordmill-armel.zip $(BUILD)/run build-armel/device

clean-handheld:
	rm -rf build-armhf build-arm64 build-armel dist
