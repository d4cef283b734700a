#!/usr/bin/env bash
# The game in a browser: installs what the WebAssembly build needs, builds the page
# into build/web/ and, with --serve, serves it on this machine.
#
#   scripts/web.sh                  build build/web/ (index.html, the script, the
#                                   .wasm, the data file, manifest, service worker, icons)
#   scripts/web.sh --serve [PORT]   the same, then serve build/web/ on 127.0.0.1:PORT
#                                   (default 8080) and print the address
#   scripts/web.sh --test           the same, then the page's tests in headless Chromium
#                                   (tests/web/browser_test.py; screenshots in build/web-test/)
#   scripts/web.sh --deps           only install and build the libraries
#
# Everything comes from Debian: Emscripten, Node's modules, and the libraries the game
# links (SDL2, Dear ImGui, SQLite) built for WebAssembly from Debian's own source
# packages. `apt-get source` needs deb-src entries; they are made from this machine's
# own apt entries (the same addresses) in a file of their own under /etc/apt.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
deps="$root/build/web-deps"
serve=""
port=8080
only_deps=""
run_tests=""
while [ $# -gt 0 ]; do
  case "$1" in
    --serve)
      serve=1
      if [ $# -gt 1 ] && [[ "$2" =~ ^[0-9]+$ ]]; then port="$2"; shift; fi ;;
    --deps) only_deps=1 ;;
    --test) run_tests=1 ;;
    -h|--help) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "scripts/web.sh: unknown argument '$1' (see --help)" >&2; exit 2 ;;
  esac
  shift
done
jobs="$(nproc)"
[ "$jobs" -gt 8 ] && jobs=8

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

# Debian packages: the toolchain, what the sources need to be unpacked and configured,
# the fonts that ship in the data file (and fontTools, which cuts them down), and the
# host's copy of the header-only libraries.
packages=(emscripten binaryen node-acorn cmake ninja-build dpkg-dev patch tcl python3
          nlohmann-json3-dev libcli11-dev libglm-dev libstb-dev fonts-dejavu-core
          fonts-bebas-neue python3-fonttools)
# The page's tests: Debian's Chromium and its driver, through Selenium.
[ -n "$run_tests" ] && packages+=(chromium chromium-driver python3-selenium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get -o DPkg::Lock::Timeout=300 update -qq
  $sudo apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "${missing[@]}"
fi

# deb-src entries beside each of this Debian release's deb entries (deb822 and
# one-line files alike); entries of other suites (third-party repositories) are left out.
deb_src_file=/etc/apt/sources.list.d/centurion-deb-src.sources
ensure_deb_src() {
  if apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then return; fi
  local codename
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
  python3 - "$codename" >/tmp/centurion-deb-src.$$ <<'PY'
import glob, re, sys
codename = sys.argv[1]
def ours(suites):
    return [s for s in suites if codename and s.startswith(codename)]
out = []
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    if path.endswith("centurion-deb-src.sources"):
        continue
    for stanza in re.split(r"\n\s*\n", open(path).read()):
        fields = {}
        for line in stanza.splitlines():
            if line.startswith("#") or ":" not in line:
                continue
            k, v = line.split(":", 1)
            fields[k.strip()] = v.strip()
        if "deb" not in fields.get("Types", "").split() or fields.get("Enabled", "yes") == "no":
            continue
        suites = ours(fields.get("Suites", "").split())
        if not suites:
            continue
        fields["Types"] = "deb-src"
        fields["Suites"] = " ".join(suites)
        out.append("\n".join(f"{k}: {v}" for k, v in fields.items()))
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        lines = open(path).read().splitlines()
    except OSError:
        continue
    for line in lines:
        m = re.match(r"^deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s+(.*)$", line.strip())
        if not m or not ours([m.group(3)]):
            continue
        opts = m.group(1) or ""
        out.append(f"Types: deb-src\nURIs: {m.group(2)}\nSuites: {m.group(3)}\nComponents: {m.group(4)}"
                   + ("" if not opts else "\n# options: " + opts.strip()))
print("\n\n".join(out))
PY
  $sudo install -m 0644 /tmp/centurion-deb-src.$$ "$deb_src_file"
  rm -f /tmp/centurion-deb-src.$$
  $sudo apt-get -o DPkg::Lock::Timeout=300 update -qq
}

# Emscripten runs its tools with this machine's node, which does not look in Debian's
# module folder on its own.
export NODE_PATH=/usr/share/nodejs
export EM_CACHE="${EM_CACHE:-}"

# A source package unpacked once under build/web-deps/src/; prints its folder.
unpack_source() {
  local name="$1" dir
  mkdir -p "$deps/src"
  dir="$(find "$deps/src" -mindepth 1 -maxdepth 1 -type d -name "$2" | head -n1)"
  if [ -z "$dir" ]; then
    (cd "$deps/src" && apt-get source -qq "$name" >/dev/null 2>&1 ||
      apt-get source "$name" >&2)
    dir="$(find "$deps/src" -mindepth 1 -maxdepth 1 -type d -name "$2" | head -n1)"
  fi
  [ -n "$dir" ] || { echo "scripts/web.sh: no source of $name" >&2; exit 1; }
  echo "$dir"
}

prefix="$deps/prefix"
mkdir -p "$prefix/include" "$prefix/lib"
# The header-only libraries are Debian's own headers, seen through links: the web build
# must not search /usr/include, whose C library headers are not Emscripten's.
for header_dir in nlohmann CLI glm stb; do
  ln -sfn "/usr/include/$header_dir" "$prefix/include/$header_dir"
done

# SDL2: only what the game uses (video with WebGL 2, events, touch, keyboard and mouse,
# joysticks and game controllers, the virtual one the driver's gamepad is, timers; sound
# goes through OpenAL). Compiled file by file with SDL's own configuration for Emscripten
# (include/SDL_config_emscripten.h, chosen by its SDL_config.h): SDL's CMake would spend
# minutes probing the compiler for what that header already says.
sdl2_disabled=(AUDIO RENDER SENSOR POWER FILESYSTEM LOCALE LOADSO HAPTIC)
build_sdl2() {
  [ -f "$prefix/lib/libSDL2.a" ] && return
  local src obj
  src="$(unpack_source libsdl2 'libsdl2-*')"
  obj="$deps/sdl2-build"
  mkdir -p "$obj" "$prefix/include/SDL2"
  local flags=(-O2 -w -I"$src/include" -DSDL_JOYSTICK_VIRTUAL=1)
  for part in "${sdl2_disabled[@]}"; do flags+=("-DSDL_${part}_DISABLED=1"); done
  (cd "$src/src" && printf '%s\n' *.c atomic/*.c cpuinfo/*.c events/*.c file/*.c joystick/*.c \
     joystick/virtual/*.c joystick/emscripten/*.c stdlib/*.c thread/*.c thread/generic/*.c \
     timer/*.c timer/unix/*.c video/*.c video/emscripten/*.c video/yuv2rgb/*.c loadso/dummy/*.c) |
    xargs -P "$jobs" -I{} sh -c 'o="$1/$(echo "$2" | tr / _).o"; shift 2; emcc "$@" -c "$0" -o "$o"' \
      "$src/src/{}" "$obj" {} "${flags[@]}"
  emar rcs "$prefix/lib/libSDL2.a" "$obj"/*.o
  cp "$src"/include/*.h "$prefix/include/SDL2/"
}

# Dear ImGui: Debian's binary package has only the native library, so its core files
# and the SDL2 and OpenGL 3 back ends are compiled from the source package. The OpenGL 3
# back end is patched (web/patches/) to put back GL's initial state after it draws
# instead of asking GL what to put back: each question stalls a browser's frame.
build_imgui() {
  [ -f "$prefix/lib/libimgui.a" ] && return
  local src obj
  src="$(unpack_source imgui 'imgui-*')"
  obj="$deps/imgui-build"
  mkdir -p "$obj" "$prefix/include/imgui/backends"
  cp "$src"/imgui.h "$src"/imconfig.h "$src"/imgui_internal.h "$src"/imstb_*.h "$prefix/include/imgui/"
  cp "$src"/misc/cpp/imgui_stdlib.h "$prefix/include/imgui/"
  cp "$src"/backends/imgui_impl_sdl.h "$src"/backends/imgui_impl_opengl3.h \
     "$src"/backends/imgui_impl_opengl3_loader.h "$prefix/include/imgui/backends/"
  patch -s -o "$obj/imgui_impl_opengl3.cpp" "$src/backends/imgui_impl_opengl3.cpp" \
    <"$root/web/patches/imgui-opengl3-initial-state.patch"
  local files=("$src"/imgui.cpp "$src"/imgui_draw.cpp "$src"/imgui_tables.cpp "$src"/imgui_widgets.cpp
               "$src"/misc/cpp/imgui_stdlib.cpp "$src"/backends/imgui_impl_sdl.cpp
               "$obj"/imgui_impl_opengl3.cpp)
  local objects=() pids=() f o
  for f in "${files[@]}"; do
    o="$obj/$(basename "${f%.cpp}").o"
    em++ -O2 -DIMGUI_DISABLE_DEMO_WINDOWS -DIMGUI_IMPL_OPENGL_ES3 -DIMGUI_IMPL_OPENGL_CALLER_LEAVES_INITIAL_STATE \
      -I"$src" -I"$src/backends" -I"$prefix/include/SDL2" -c "$f" -o "$o" &
    pids+=($!)
    objects+=("$o")
  done
  for o in "${pids[@]}"; do wait "$o"; done
  emar rcs "$prefix/lib/libimgui.a" "${objects[@]}"
}

# SQLite: the amalgamation from the source package (its generator needs tcl), one
# thread, no loadable extensions.
build_sqlite() {
  [ -f "$prefix/lib/libsqlite3.a" ] && return
  local src
  src="$(unpack_source sqlite3 'sqlite3-*')"
  if [ ! -f "$src/sqlite3.c" ]; then
    (cd "$src" && ./configure -q >/dev/null && make -s sqlite3.c >/dev/null)
  fi
  emcc -O2 -c "$src/sqlite3.c" -o "$deps/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_OMIT_DEPRECATED -DSQLITE_DEFAULT_FOREIGN_KEYS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$deps/sqlite3.o"
  cp "$src/sqlite3.h" "$prefix/include/"
}

if [ ! -f "$prefix/lib/libSDL2.a" ] || [ ! -f "$prefix/lib/libimgui.a" ] || [ ! -f "$prefix/lib/libsqlite3.a" ]; then
  ensure_deb_src
fi
build_sdl2 &
sdl_job=$!
build_sqlite &
sqlite_job=$!
wait "$sdl_job"
build_imgui  # needs SDL2's headers
wait "$sqlite_job"
[ -n "$only_deps" ] && exit 0

export CCACHE_BASEDIR="$root"
cmake --preset web -DCENTURION_WEB_PREFIX="$prefix" >/dev/null
cmake --build --preset web -j "$jobs"

if [ -n "$run_tests" ]; then
  /usr/bin/python3 tests/web/browser_test.py "$root/build/web" "$root/build/web-test"
fi
if [ -n "$serve" ]; then
  echo "Centurion in a browser: http://127.0.0.1:$port/"
  exec python3 -m http.server --bind 127.0.0.1 --directory "$root/build/web" "$port"
fi
