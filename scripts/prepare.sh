# Shared by play.sh and test.sh: installs what is missing, and builds.

# install_packages [test]
install_packages() {
    local list=scripts/packages.txt wanted missing=() package sudo=()
    if [[ ${1:-} == test ]]; then
        wanted=$(sed '/^[#[]/d' $list)
    else
        wanted=$(sed '/^#/d; /^\[test]/,$d' $list)
    fi

    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian: install your system's equivalents of $list if the build fails." >&2
        return
    fi
    for package in $wanted; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}"
    if ((EUID != 0)); then
        command -v sudo >/dev/null || { echo "There is no sudo here: install those as root, then try again." >&2; exit 1; }
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    if [[ ! -f build/$preset/build.ninja || -n ${CI:-} ]]; then
        cmake --preset "$preset" --log-level=WARNING ${CI:+-DZORVI_WERROR=ON}
    fi
    cmake --build --preset "$preset" ${1:+--target "$@"}
}
