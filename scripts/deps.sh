# Debian packages by purpose; gs_install_deps PURPOSE... installs the missing ones (idempotent).
GS_DEPS_build="cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libglm-dev libstb-dev libopenal-dev"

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
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
