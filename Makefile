# The two commands of the README: `make run` and `make test`.
PRESET ?= default
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
# The builds below run make again inside cmake: no "Entering directory" lines.
MAKEFLAGS += --no-print-directory
# More cache entries for the configuration, e.g. CMAKE_FLAGS=-DHORALUX_WERROR=ON (CI's build).
CMAKE_FLAGS ?=

.PHONY: run test build program deps sanitize bench fuzz clean install uninstall deb web bench-web

deps:
	@scripts/install-deps

build: deps
	cmake --preset $(PRESET) $(CMAKE_FLAGS) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

# Only the program, not the tests, benchmarks or fuzz targets.
program: deps
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS) --target horalux

run: program
	$(BUILD)/horalux

test: build
	ctest --preset $(PRESET) -j $(JOBS)

sanitize: deps
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/*_bench; do $$b; done

clean:
	rm -rf build

# `make fuzz FUZZ_SECONDS=600`: libFuzzer over whole sessions (needs clang);
# `FUZZ_TARGET=key_decoder_fuzz` over the terminal's key decoder,
# `FUZZ_TARGET=zone_file_fuzz` over the zone-file reader. A target's seeds
# (fuzz/corpus/TARGET) and dictionary (fuzz/TARGET.dict) are used where they exist.
FUZZ_SECONDS ?= 60
FUZZ_TARGET ?= session_fuzz
# The longest input tried: room for whole sessions of keys, and for whole
# zone files (a real one is 1-4 kB) with their footers altered.
FUZZ_MAX_LEN_session_fuzz = 4096
FUZZ_MAX_LEN_zone_file_fuzz = 8192
FUZZ_MAX_LEN ?= $(or $(FUZZ_MAX_LEN_$(FUZZ_TARGET)),400)
fuzz:
	@scripts/install-deps --fuzz
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS) --target $(FUZZ_TARGET)
	mkdir -p build/fuzz/corpus/$(FUZZ_TARGET)
	build/fuzz/fuzz/$(FUZZ_TARGET) -max_total_time=$(FUZZ_SECONDS) -max_len=$(FUZZ_MAX_LEN) \
	  $(if $(wildcard fuzz/$(FUZZ_TARGET).dict),-dict=$(CURDIR)/fuzz/$(FUZZ_TARGET).dict) \
	  $(CURDIR)/build/fuzz/corpus/$(FUZZ_TARGET) $(wildcard $(CURDIR)/fuzz/corpus/$(FUZZ_TARGET))

# `make install PREFIX=/usr DESTDIR=/tmp/stage`: the program, its manual and
# its bash completion. `make uninstall` (with the same DESTDIR) removes what
# the last install put (the list cmake --install keeps in $(BUILD)/install_manifest.txt).
install: program
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall:
	DESTDIR="$(DESTDIR)" cmake -DMANIFEST=$(CURDIR)/$(BUILD)/install_manifest.txt -P cmake/uninstall.cmake

# build/horalux_1.0_<arch>.deb, built with Debian's hardening flags.
deb: export DEB_BUILD_MAINT_OPTIONS = hardening=+all
deb: deps
	CFLAGS="$$(dpkg-buildflags --get CFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	CXXFLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	LDFLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	  cmake --preset deb >/dev/null
	cmake --build --preset deb -j $(JOBS)
	cd build/deb && cpack -G DEB -B $(CURDIR)/build/deb/package >/dev/null
	cp build/deb/package/horalux_*.deb build/
	@ls build/horalux_*.deb

# The browser version, in build/web/ (docs/web.md): the same core compiled
# with Emscripten, the page around it; everything it fetches stays in build/.
web: deps
	JOBS=$(JOBS) scripts/build-web

# The browser version's benchmarks (docs/web.md): first answer, download size,
# a year of solar terms against lunar-javascript.
bench-web: build
	tests/web/run bench/web/web_bench.cjs
