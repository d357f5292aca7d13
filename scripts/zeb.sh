#!/usr/bin/env bash
# One entry point for people and CI:
#   scripts/zeb.sh run   installs what is missing, builds, starts ZEB_LOHA
#   scripts/zeb.sh test  installs what is missing, builds, runs every test
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZEB_BUILD_DIR:-$root/build}
jobs=$(nproc 2>/dev/null || echo 2)

install_missing() {
    local missing=()
    while read -r pkg; do
        [ -n "$pkg" ] || continue
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done <"$root/scripts/packages.txt"
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installiere fehlende Pakete: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

build() {
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${ZEB_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
    cmake --build "$build" -j"$jobs"
}

run_program() {
    local exe="$build/bin/ZEB_LOHA"
    if [ -n "${DISPLAY:-}" ]; then
        exec "$exe" "$@"
    fi
    # No desktop here (a server, a container): show the program on a virtual
    # X server and leave a screenshot where the user can find it.
    echo "Keine Anzeige (DISPLAY ist nicht gesetzt): ZEB_LOHA läuft auf einem virtuellen X-Server (Xvfb)."
    exec python3 "$root/e2e/headless_run.py" --exe "$exe" --screenshot "$build/screenshots/ZEB_LOHA.png"
}

case "${1:-}" in
run)
    shift
    install_missing
    build
    run_program "$@"
    ;;
test)
    install_missing
    build
    ctest --test-dir "$build" -j"$jobs" --output-on-failure --timeout 600
    ;;
*)
    echo "Aufruf: $0 run | test" >&2
    exit 2
    ;;
esac
