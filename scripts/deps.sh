# Debian packages by purpose; gs_install_deps PURPOSE... installs the missing ones (idempotent,
# and apt-get update runs only when something is missing). Sourced by ./test, ./play and scripts/.
# lld links the test programs several times faster than the default linker (used when present); brotli: the debug
# step also stages the site for the development server's test.
GS_DEPS_build="cmake ninja-build g++ lld pkg-config libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libglm-dev libstb-dev libopenal-dev clang-format brotli"
# The desktop game: window, OpenGL ES 3, sound, a virtual display for headless runs, and Mesa's
# software renderer, which gives the GL tests a surfaceless context on a machine without a GPU.
GS_DEPS_desktop="libglfw3-dev libgles-dev libegl-dev libopenal-dev xvfb xauth libgl1-mesa-dri libegl-mesa0"
# The web build: emscripten (clang 14, binaryen), node with acorn for emcc, GoogleTest's sources, brotli for the
# staged site's precompressed copies.
GS_DEPS_web="emscripten nodejs node-acorn googletest python3 brotli"
# The browser test: Debian's Chromium driven by npm's playwright-core (which never downloads a browser).
GS_DEPS_e2e="chromium nodejs python3"
# Content bakers, run by hand (their output is committed): sound synthesis and encoding, the CJK font subset,
# the level set's difficulty picture.
GS_DEPS_tools="python3 python3-numpy python3-scipy sox vorbis-tools fonts-noto-cjk python3-fonttools python3-matplotlib"
# The fuzz targets: clang 14 with libFuzzer and the sanitizer runtimes.
GS_DEPS_fuzz="clang libclang-rt-14-dev"

gs_install_deps() {
    local missing=()
    local purpose pkg list
    for purpose in "$@"; do
        list="GS_DEPS_${purpose}"
        for pkg in ${!list}; do
            dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
        done
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing Debian packages: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
