# graph2d: `make run` starts the program, `make test` runs every test.
PRESET ?= release
BUILD  := build/$(PRESET)

.PHONY: all deps configure build test run bench clean

all: build

deps:
	@bash scripts/install-deps.sh

configure:
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET)

test: deps build
	ctest --test-dir $(BUILD) --output-on-failure

run: deps build
	$(BUILD)/src/app/graph2d

bench: deps build
	@bash bench/run-benchmarks.sh $(BUILD)

clean:
	rm -rf build

# Fuzzing: each target runs FUZZ_SECONDS on a scratch copy of its seed corpus;
# an input slower than one second counts as a failure.
FUZZ_SECONDS ?= 60
.PHONY: fuzz
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz
	@bash fuzz/run-fuzzers.sh build/fuzz $(FUZZ_SECONDS)
