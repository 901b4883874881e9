#!/usr/bin/env bash
# Runs the start check on fake games, scripts that leave what a game leaves
# (frame marks on standard error, a debug.log in the save area) and end as
# told: one that starts well passes; one that exits non-zero after nothing
# but its frame marks, one that crashes after a few frames and one that
# prints on the terminal fail, each saying why, how far its frames got and
# how its debug.log ends.
#   fake_games_test.sh CHECK
set -euo pipefail
check=${1:?usage: $0 CHECK}
fakes=$(mktemp -d "${TMPDIR:-/tmp}/fake-games.XXXXXX")
trap 'rm -rf "$fakes"' EXIT
frames=20

# fake NAME FRAMES ENDING: a game that logs, runs FRAMES frames in room 1
# and then runs the shell line ENDING.
fake() {
  cat >"$fakes/$1" <<EOF
#!/usr/bin/env bash
mkdir -p "\$XDG_DATA_HOME/Tarnwick"
printf 'Entering main loop\nthe last words of $1\n' >"\$XDG_DATA_HOME/Tarnwick/debug.log"
for ((i = 0; i < $2; i++)); do echo "hollin-frame \$i 1 0 0" >&2; done
$3
EOF
  chmod +x "$fakes/$1"
}

failures=0
# expect NAME STATUS TEXT...: the check of the fake NAME exits STATUS and
# prints every TEXT.
expect() {
  local name=$1 wanted=$2 status=0 output text
  shift 2
  output=$("$check" "$fakes/$name" "$frames" 2>&1) || status=$?
  if [ "$status" -ne "$wanted" ]; then
    printf '%s: the check exited %s, not %s; it printed:\n%s\n' "$name" "$status" "$wanted" "$output"
    failures=$((failures + 1))
    return
  fi
  for text in "$@"; do
    if ! grep -qF -- "$text" <<<"$output"; then
      printf '%s: the check did not print "%s"; it printed:\n%s\n' "$name" "$text" "$output"
      failures=$((failures + 1))
    fi
  done
}

fake starts "$frames" "exit 0"
fake exits_3 "$frames" "exit 3"
fake crashes 5 'kill -SEGV $$'
fake complains "$frames" "echo 'something went wrong' >&2"

expect starts 0 "$frames frames, ending in room 1, exit 0, nothing printed"
expect exits_3 1 "exited with status 3" "its frame marks: $frames" "the last words of exits_3"
expect crashes 1 "exited with status 139 (signal 11)" "its frame marks: 5, the last \"hollin-frame 4 1 0 0\"" \
  "-- the end of its debug.log:" "the last words of crashes"
expect complains 1 "printed on standard error" "something went wrong" "the last words of complains"
[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "the start check passed the good start and failed the three others with their reasons and logs"
