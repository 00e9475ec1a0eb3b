# graph2d: `make run` starts the program, `make test` runs every test.
PRESET ?= release
BUILD  := build/$(PRESET)

.PHONY: all deps configure build test lint run bench package clean web serve arm64-deps build-arm64 test-arm64 bench-arm64 windows-deps windows test-windows

all: build

deps:
	@bash scripts/install-deps.sh

configure:
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET)

# Sanitized runs: fail on the first report; leaks in system libraries are
# listed in scripts/lsan.supp. Child processes inherit these settings.
export ASAN_OPTIONS  ?= detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS ?= print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS  ?= suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0

test: deps build
	ctest --test-dir $(BUILD) --output-on-failure

# clang-tidy over every source in src/, tests/, bench/, fuzz/ and tools/ with
# the project's .clang-tidy (tests/.clang-tidy leaves out the analyzer), read
# with this build's compile commands (the Win32 sources and the Windows tests
# with the Windows build's, the libFuzzer entry points with the fuzz preset's,
# which is configured, not built); any finding fails.
lint: deps build windows
	cmake --preset fuzz >/dev/null
	@bash scripts/lint.sh $(BUILD)

run: deps build
	$(BUILD)/src/desktop/graph2d

bench: deps build
	@bash bench/run-benchmarks.sh $(BUILD)

# The Debian package (build/$(PRESET)/graph2d_<version>_<arch>.deb).
package: deps build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf build

# The web site: the core compiled by emscripten with the page, in build/web/.
# `make serve` serves it on http://127.0.0.1:$(PORT)/.
PORT ?= 8080
web: deps
	emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DGRAPH2D_WEB_SITE_DIR=$(CURDIR)/build/web
	cmake --build build/web-build -j2

serve: web
	node src/web/serve.mjs build/web $(PORT)

# Fuzzing: each target runs FUZZ_SECONDS on a scratch copy of its seed corpus;
# an input slower than one second counts as a failure.
FUZZ_SECONDS ?= 60
.PHONY: fuzz
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz
	@bash fuzz/run-fuzzers.sh build/fuzz $(FUZZ_SECONDS)

# 64-bit ARM: the core, its tests, graph2d-render and the benchmarks
# cross-compiled (preset arm64), run under qemu-user. Two tests compare the
# arm64 graph2d-render with the release build's two, so those are built first.
QEMU_ARM64 := qemu-aarch64 -L /usr/aarch64-linux-gnu
arm64-deps: deps
	@bash scripts/install-arm64-deps.sh

build-arm64: arm64-deps
	cmake --preset release
	cmake --build --preset release --target graph2d-render graph2d-render-x87
	cmake --preset arm64
	cmake --build --preset arm64

test-arm64: build-arm64
	ctest --preset arm64

bench-arm64: build-arm64
	$(QEMU_ARM64) build/arm64/bench/bench_expression

# 64-bit Windows: graph2d.exe, graph2d-render.exe, the zip and the MSI
# cross-compiled with MinGW-w64 (preset windows) into build/windows/; the
# tests run the programs under wine in a scratch prefix (scripts/wine-env.sh).
# graph2d-render.exe is compared with the release build's graph2d-render,
# so that is built first.
windows-deps: deps
	@bash scripts/install-windows-deps.sh

windows: windows-deps
	cmake --preset windows
	cmake --build --preset windows

test-windows: windows-deps
	cmake --preset release
	cmake --build --preset release --target graph2d-render
	$(MAKE) windows
	ctest --preset windows
