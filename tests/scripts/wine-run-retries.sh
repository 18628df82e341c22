#!/usr/bin/env bash
# scripts/wine-run starts a program again only when Wine failed to start it: it ended at
# once with an error code and printed nothing. Here a stand-in for wine follows a plan of
# starts (each: what it prints, and its exit code), and each case checks what wine-run
# passed on, its exit code, how often it started the program and what it told on stderr.
# A last case has the prefix's server end while the program waits on it: the program is
# stopped and started again.
# Usage: wine-run-retries.sh PATH/TO/wine-run
set -euo pipefail
wine_run="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/prefix"
touch "$work/prefix/.quillon-ready"

# The stand-in: Wine's own commands do nothing; a program's start n follows word n of
# $PLAN (the last word repeats): silent:CODE, out:CODE (a line on stdout) or err:CODE.
cat > "$work/bin/wine" <<'FAKE'
#!/usr/bin/env bash
case "$1" in cmd|wineboot) exit 0 ;; esac
n=$(( $(cat "$STARTS" 2>/dev/null || echo 0) + 1 ))
echo "$n" > "$STARTS"
read -r -a plan <<< "$PLAN"
step="${plan[$(( n <= ${#plan[@]} ? n - 1 : ${#plan[@]} - 1 ))]}"
case "${step%%:*}" in
  out) echo "output of start $n" ;;
  err) echo "error of start $n" >&2 ;;
  hang) exec sleep 60 ;;
esac
exit "${step#*:}"
FAKE
printf '#!/usr/bin/env bash\nexit 0\n' > "$work/bin/wineserver"
chmod +x "$work/bin/wine" "$work/bin/wineserver"

failures=0
# plan|expected exit code|expected starts|expected stdout|expected retry lines on stderr
cases=(
  "silent:1 silent:1 out:0|0|3|output of start 3|2"
  "silent:5|5|3||2"
  "err:1 out:0|1|1||0"
  "out:3 out:0|3|1|output of start 1|0"
  "silent:0 out:0|0|1||0"
  "silent:1 out:0|0|2|output of start 2|1"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r plan code starts out retries <<< "$entry"
  rm -f "$work/starts"
  status=0
  PATH="$work/bin:$PATH" WINEPREFIX="$work/prefix" STARTS="$work/starts" PLAN="$plan" \
    "$wine_run" program.exe an-argument > "$work/stdout" 2> "$work/stderr" || status=$?
  got_starts="$(cat "$work/starts" 2>/dev/null || echo 0)"
  got_retries="$(grep -c '^wine-run: program.exe ended at once with exit code [0-9]* and no output; starting it again' "$work/stderr" || true)"
  if [ "$status" != "$code" ] || [ "$got_starts" != "$starts" ] || [ "$(cat "$work/stdout")" != "$out" ] ||
     [ "$got_retries" != "$retries" ]; then
    echo "plan '$plan': exit $status (want $code), $got_starts starts (want $starts), $got_retries retries told (want $retries)"
    echo "  stdout: $(cat "$work/stdout")"
    echo "  stderr: $(cat "$work/stderr")"
    failures=$((failures + 1))
  fi
done
# The server: a process named as Wine's, started with the prefix, that ends after a second
# while the first start of the program hangs.
cp "$(command -v sleep)" "$work/bin/wineserver64"
rm -f "$work/starts"
WINEPREFIX="$work/prefix" "$work/bin/wineserver64" 1 &
server=$!
status=0
PATH="$work/bin:$PATH" WINEPREFIX="$work/prefix" STARTS="$work/starts" PLAN="hang:0 out:0" \
  "$wine_run" program.exe > "$work/stdout" 2> "$work/stderr" || status=$?
wait "$server" || true
got_starts="$(cat "$work/starts" 2>/dev/null || echo 0)"
if [ "$status" != 0 ] || [ "$got_starts" != 2 ] || [ "$(cat "$work/stdout")" != "output of start 2" ] ||
   ! grep -q '^wine-run: the Wine server ended while program.exe ran; it was stopped and starts again (2 of 3)$' "$work/stderr"; then
  echo "server lost: exit $status (want 0), $got_starts starts (want 2)"
  echo "  stdout: $(cat "$work/stdout")"
  echo "  stderr: $(cat "$work/stderr")"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "wine-run: all $(( ${#cases[@]} + 1 )) plans as expected"
exit "$failures"
