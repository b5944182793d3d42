# make test: install what is missing, build, run every test (and a short fuzz run when clang is there).
# make run:  install what is missing, build, start the program.
BUILD ?= build
FUZZ_BUILD ?= $(BUILD)/fuzz
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 20

.PHONY: all deps configure build test run bench fuzz-smoke clean

all: build

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j$(JOBS)

# The fuzz run comes first so that ctest's summary closes the output.
test: build
	$(MAKE) --no-print-directory fuzz-smoke
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

run: configure
	cmake --build $(BUILD) -j$(JOBS) --target vacation-planner help_viewer
	./scripts/run.sh $(BUILD)

bench: build
	./scripts/bench.sh $(BUILD)

# A bounded run of each fuzz target under ASan and UBSan; skipped without clang.
fuzz-smoke: deps
	./scripts/fuzz-smoke.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD)
