# Two commands do everything: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
WINDOWS_BUILD ?= build-windows
comma := ,
JOBS  ?= $(shell nproc)

.PHONY: all bootstrap configure build test test-core test-web test-e2e test-host \
        run web serve package bench bench-host bench-web bench-window fuzz format format-check tidy clean \
        mcp mcp-bundle test-mcp bench-mcp windows test-windows

all: build

bootstrap:
	@BUILD=$(BUILD) WINDOWS_BUILD=$(WINDOWS_BUILD) scripts/bootstrap.sh

configure: bootstrap
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

# The format check comes first: it takes seconds and names the files to run `make format` on.
test: format-check build
	@$(MAKE) --no-print-directory test-core test-web test-e2e test-host test-mcp test-windows

# CTest shows no output of a skipped test: a check that could not run says why in a line with
# "NOT RUN:", repeated here after the summary.
test-core:
	@status=0; ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS) || status=$$?; \
	  grep -h 'NOT RUN: ' $(BUILD)/Testing/Temporary/LastTest.log 2>/dev/null || true; exit $$status

test-web:
	@if [ -f web/package.json ]; then cd web && npm run --silent test:unit; fi

test-e2e:
	@if [ -f web/package.json ]; then cd web && npm run --silent test:e2e; fi

test-host:
	@if [ -x scripts/test-host.sh ]; then scripts/test-host.sh $(BUILD); fi

# The companion MCP server: mcp/dist, the bundle with the core's wasm beside it.
mcp: configure
	@$(MAKE) --no-print-directory mcp-bundle

mcp-bundle:
	@cmake --build $(BUILD) --target core-wasm -j$(JOBS)
	@cd mcp && MOTOQUILL_WASM_DIR=$(abspath $(BUILD))/wasm npm run --silent build

test-mcp: mcp-bundle
	@cd mcp && MOTOQUILL_BIN_DIR=$(abspath $(BUILD))/bin npm run --silent test

# One tools/call and the start-up of the server against an echo server on the same SDK.
bench-mcp: mcp
	@cd mcp && npm run --silent bench

# The Windows application, cross-built: $(WINDOWS_BUILD)/bin/Motoquill.exe. It embeds the page and
# the host's test tables that the native tree packs.
windows: configure
	@cmake --build $(BUILD) --target motoquill-assets motoquill-test-assets -j$(JOBS)
	@cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=host/cmake/mingw-w64-x86_64.cmake \
	       -DCMAKE_BUILD_TYPE=Release -DMOTOQUILL_NATIVE_BUILD=$(abspath $(BUILD)) >/dev/null
	@cmake --build $(WINDOWS_BUILD) -j$(JOBS)

# The Windows host's tests under Wine and Xvfb.
test-windows: windows
	@scripts/test-windows.sh $(WINDOWS_BUILD)

run: build
	@scripts/run-app.sh $(BUILD)

web: configure
	@cmake --build $(BUILD) --target web -j$(JOBS)

serve: web
	@cd web && npm run --silent serve

bench: build
	@$(BUILD)/bin/motoquill-bench

# Start-up and memory of the desktop window against the same host with an empty document.
bench-host: build
	@cmake --build $(BUILD) --target bench-host

# A longer fuzzing session than the bounded one of `make test`.
fuzz: build
	@cmake --build $(BUILD) --target fuzz-session

# Keystroke to new code and to the next paint, long values, and the cold load, in headless
# Chromium, beside their floors (builds the page and the command-line tool, which finds the
# limits, first). BENCH_TARGETS=chromium,desktop,window picks where (see web/bench/typing.ts).
bench-web: build
	@cd web && MOTOQUILL_SKETCH=$(abspath $(BUILD))/bin/motoquill-sketch MOTOQUILL_BINARY=$(abspath $(BUILD))/bin/motoquill \
	  $(if $(BENCH_TARGETS),BENCH_TARGETS=$(BENCH_TARGETS)) \
	  $(if $(filter window,$(subst $(comma), ,$(BENCH_TARGETS))),$(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1600x1000x24 -nolisten tcp")) \
	  npm run --silent bench:typing

# The same in the desktop window (WebKitGTK, under Xvfb without a display) beside headless
# Chromium as a browser shows the page and with the desktop host's flag set, in one run.
bench-window:
	@$(MAKE) --no-print-directory bench-web BENCH_TARGETS=chromium,desktop,window

# clang-format for the C++, prettier for the TypeScript, JavaScript and CSS of web/ and mcp/.
format: bootstrap
	@scripts/format.sh

format-check: bootstrap
	@scripts/format.sh --check

# clang-tidy with .clang-tidy over the C++ that the native build compiles.
tidy: configure
	@scripts/tidy.sh $(BUILD) $(JOBS)

package: build
	@cmake --build $(BUILD) --target package-deb

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD) web/dist mcp/dist mcp/bench-dist
