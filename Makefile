# Quick start: `make run` opens the window, `make test` runs every test.
# Both first install whatever Debian packages are missing.

# The build folders of the presets in CMakePresets.json (plain, sanitize,
# windows), which IDEs read too.
BUILD      := build
SAN_BUILD  := build-sanitize
WIN_BUILD  := build-windows
JOBS       ?= $(shell nproc)
FUZZ_TIME  ?= 60

.PHONY: all deps build build-sanitize windows run test test-plain test-sanitize test-windows fuzz bench package reproducible format clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake --preset plain

$(SAN_BUILD)/build.ninja: | deps
	cmake --preset sanitize

build: deps $(BUILD)/build.ninja
	cmake --build --preset plain -j $(JOBS)

build-sanitize: deps $(SAN_BUILD)/build.ninja
	cmake --build --preset sanitize -j $(JOBS)

# The Windows program, its zip and its MSI, cross-built with MinGW through the
# windows preset; the first run also builds Qt, libsodium and GoogleTest for
# Windows into a cache.
windows: deps
	JOBS=$(JOBS) scripts/windows-build $(WIN_BUILD)

run: build
	$(BUILD)/app/random-string-generator

test: test-plain test-sanitize test-windows reproducible

test-plain: build
	ctest --preset plain -j $(JOBS)

test-sanitize: build-sanitize
	ctest --preset sanitize -j $(JOBS)

# Under Wine, one test at a time (the preset says so): they share the
# build's Wine prefix.
test-windows: windows
	ctest --preset windows

fuzz: build-sanitize
	mkdir -p fuzz-corpus/generate-string fuzz-corpus/accessibility fuzz-corpus/command-line
	$(SAN_BUILD)/fuzz/generate-string-fuzz -max_total_time=$(FUZZ_TIME) fuzz-corpus/generate-string
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	    $(SAN_BUILD)/fuzz/accessibility-fuzz -max_total_time=$(FUZZ_TIME) -timeout=10 fuzz-corpus/accessibility
	$(SAN_BUILD)/fuzz/command-line-fuzz -max_total_time=$(FUZZ_TIME) fuzz-corpus/command-line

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

# shfmt finds the shell scripts among the files, by name or first line. The
# command-line test's tables of cases are lined up by hand, which shfmt
# would undo.
format: deps
	clang-format -i $$(git ls-files '*.cpp' '*.h')
	git ls-files | xargs shfmt -f | grep -vx tests/command-line-test.sh | xargs shfmt -i 4 -w

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(WIN_BUILD)
