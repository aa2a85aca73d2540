#!/usr/bin/env bash
# The portable archive: cpack packs the program folder; unpacked into a temporary folder, the
# program starts from it, provisions its files there and closes in order on SIGTERM.
set -euo pipefail
build="$1"
version="$2"
work="$(mktemp -d)"
pid=""
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "archive_test: $*" >&2
    exit 1
}

cpack -G TGZ --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
archive="$work/out/YorraPDA-$version-linux-x86_64.tar.gz"
[ -f "$archive" ] || fail "no archive $archive"
mkdir "$work/unpacked"
tar -xzf "$archive" -C "$work/unpacked"
[ "$(ls "$work/unpacked")" = "YorraPDA" ] || fail "the archive holds more than the program folder"
folder="$work/unpacked/YorraPDA"
for file in YorraPDA yorrapda-cli YorraPDAWeek.ini ImageFileSave.ini Map/Map.ini \
    DefaultDB/YorraPDA13.xml DefaultDB/YorraPDAMemo17.xml DefaultDB/YorraPDAAddres4.xml \
    PeriodicData/YorraPDAGate5.ini PeriodicData/YorraPDAPrice.ini YorraPDAOk.wav 夜.bmp \
    YorraPDA.png; do
    [ -e "$folder/$file" ] || fail "missing in the archive: $file"
done

mkdir -m 700 "$work/runtime" "$work/home"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" \
    "$folder/YorraPDA" >"$work/program.log" 2>&1 &
pid=$!
for _ in $(seq 1 300); do
    [ -f "$folder/YorraPDA13.xml" ] && grep -q 'WindowMode' "$folder/YorraPDA.ini" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended at its start: $(cat "$work/program.log")"
    sleep 0.1
done
[ -f "$folder/YorraPDA13.xml" ] || fail "the schedule was not provisioned from DefaultDB"
sleep 1
kill -TERM "$pid"
rc=0
wait "$pid" || rc=$?
pid=""
[ "$rc" -eq 0 ] || fail "the program ended with $rc on SIGTERM: $(cat "$work/program.log")"
grep -q '^WindowMode=2' "$folder/YorraPDA.ini" || fail "the layout was not stored"
"$folder/yorrapda-cli" now --folder "$folder" >/dev/null || fail "the companion failed"
echo "archive_test: the archive unpacks and runs"
