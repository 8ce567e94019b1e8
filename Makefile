# Quick start: `make run` opens the window, `make test` runs every test.
# Both first install whatever Debian packages are missing.

BUILD      ?= build
SAN_BUILD  ?= build-sanitize
WIN_BUILD  ?= build-windows
JOBS       ?= $(shell nproc)
FUZZ_TIME  ?= 60
CMAKE_GEN  := -G Ninja

.PHONY: all deps build build-sanitize windows run test test-plain test-sanitize test-windows fuzz bench package reproducible format clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(SAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(SAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug \
	    -DCMAKE_CXX_COMPILER=clang++ -DRSG_SANITIZE=ON -DRSG_FUZZ=ON -DRSG_BENCH=OFF

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-sanitize: deps $(SAN_BUILD)/build.ninja
	cmake --build $(SAN_BUILD) -j $(JOBS)

# The Windows program, its zip and its MSI, cross-built with MinGW; the first
# run also builds Qt, libsodium and GoogleTest for Windows into a cache.
windows: deps
	JOBS=$(JOBS) scripts/windows-build $(WIN_BUILD)

run: build
	$(BUILD)/app/random-string-generator

test: test-plain test-sanitize test-windows reproducible

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: build-sanitize
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# Under Wine, one test at a time: they share the build's Wine prefix.
test-windows: windows
	cd $(WIN_BUILD) && ctest --output-on-failure -j 1

fuzz: build-sanitize
	mkdir -p fuzz-corpus
	$(SAN_BUILD)/fuzz/generate-string-fuzz -max_total_time=$(FUZZ_TIME) fuzz-corpus

bench: build
	$(BUILD)/bench/generator-bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	bench/startup-bench.sh $(BUILD)/bench
	bench/cli-bench.sh $(BUILD)/cli/random-string-generator-cli $(BUILD)/bench/process-meter

package: build
	cd $(BUILD) && cpack

# Builds the packages (the .deb, the Windows zip and MSI) twice more, in
# other folders, umasks, locales and clocks, and checks that all three sets
# are the same bytes; prints their checksums.
reproducible: package windows
	JOBS=$(JOBS) scripts/reproducible --against $(BUILD) --against $(WIN_BUILD)/packages

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(WIN_BUILD)
