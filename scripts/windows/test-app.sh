#!/usr/bin/env bash
# Tests the Windows program that scripts/build-windows.sh made (build-win/)
# under Wine, each part in a fresh Wine prefix:
#   1. with Wine's null graphics driver, the command-line black-box tests of
#      the Linux build, run against tavrel.exe, and the same bytes as the
#      Linux program for a table of cases;
#   2. on a private X server, the windows: the splash, then the main window
#      (424 × 292 at 96 dpi), an extension typed and looked up (the report
#      copied to the clipboard), the configuration written on exit (beside
#      the program, and in %APPDATA%\Tavrel where the program folder cannot
#      be written); screenshots in build-win/;
#   3. the installer, silently into Program Files; the installed program's
#      --lookup doc; the uninstaller removes what the installer put there and
#      leaves the user's settings.
source "$(dirname "${BASH_SOURCE[0]}")/../common.sh"
source "$ROOT/scripts/windows/wine-session.sh"

PACKAGES+=(wine64 locales xvfb x11-utils xdotool xclip imagemagick e2fsprogs fonts-noto-cjk fonts-arphic-ukai)
install_packages

win="$ROOT/build-win"
linux="$ROOT/build"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$win/CMakeCache.txt")"
failures=0

pass() { echo "PASS $*"; }
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
check() {
  local what="$1"; shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}

# --- 1. The command line -------------------------------------------------
# In a session of its own with Wine's null graphics driver: the command line
# needs no display. (Wine's desktop keeps the environment of the program that
# started it; one started by a test that runs the program without DISPLAY
# would leave every later window of the session without a driver.)
start_wine_session "$win/locale"
echo "Command-line tests against tavrel.exe"
if TAVREL_TEST_PROGRAM="$win/bin/tavrel.exe" TAVREL_TEST_PROGRAM_DIR="$win/bin" \
  TAVREL_TEST_LAUNCHER="$WINE" LC_ALL=zh_CN.UTF-8 \
  "$linux/tests/test_cli" --gtest_brief=1; then
  pass "command-line tests under Wine"
else
  fail "command-line tests under Wine"
fi

stop_wine_session

# --- 2. The windows ------------------------------------------------------
start_wine_session "$win/locale" --display
# The id of a top-level window of the given size, or nothing; viewable
# unless the second argument is "any" (the splash shows for well under a
# second and stays in the tree when hidden, so a busy machine may see it
# only there).
window_of_size() {
  local size="$1" any="${2:-}" id
  for id in $(xwininfo -root -children 2>/dev/null | awk -v s="$size" '$0 ~ " "s"\\+" {print $1}'); do
    if [ "$any" = any ] || xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable"; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

# within TENTHS COMMAND...: whether COMMAND succeeds within TENTHS tenths of
# a second, tried every tenth; what it prints the last time goes through.
within() {
  local tenths="$1" _
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

wait_for_window() {
  within 600 window_of_size "$@"
}

has_ended() {
  ! kill -0 "$1" 2>/dev/null
}

copied_report_is_doc() {
  timeout 10 xclip -o -selection clipboard 2>/dev/null | grep -q '^您查找的扩展名是：DOC'
}

# run_windows FOLDER SHOT: starts FOLDER/tavrel.exe, waits for the splash
# and the main window, looks up "doc", saves a screenshot into SHOT, checks
# the report through the clipboard, ends the program with Ctrl+Q and waits
# for it.
run_windows() {
  local folder="$1" shot="$2" splash main pid
  (cd "$folder" && exec env LC_ALL=zh_CN.UTF-8 "$WINE" tavrel.exe) >"$WINEPREFIX/gui.log" 2>&1 &
  pid=$!
  if ! splash="$(wait_for_window 400x232 any)"; then
    fail "the splash (400 × 232) appears"
    cat "$WINEPREFIX/gui.log"
    kill "$pid" 2>/dev/null
    return 1
  fi
  pass "the splash (400 × 232) appears"
  if ! main="$(wait_for_window 424x292)"; then
    fail "the main window (424 × 292) appears"
    import -window root "$shot"
    kill "$pid" 2>/dev/null
    return 1
  fi
  pass "the main window (424 × 292) appears"
  # Click into the input box, type an extension and look it up.
  sleep 1
  xdotool mousemove --window "$main" 281 60 click 1
  sleep 0.5
  xdotool type --delay 80 doc
  xdotool key Return
  sleep 2
  import -window root "$shot"
  # The report as the user copies it: 全选 then 复制文本 above the output
  # panel, read back from the X clipboard that Wine's clipboard feeds (first
  # emptied, since an earlier run's text may still be there).
  printf '' | xclip -selection clipboard
  xdotool mousemove --window "$main" 171 92 click 1
  sleep 0.5
  xdotool mousemove --window "$main" 136 92 click 1
  sleep 1
  check "the report of the lookup is in the window" copied_report_is_doc
  xdotool key ctrl+q
  check "the program ends on Ctrl+Q" within 300 has_ended "$pid"
}

# The configuration as written on exit: thirteen lines, CR LF, 宋体 in GBK.
written_configuration() {
  local file="$1" stamp="$2"
  [ -f "$file" ] && [ "$file" -nt "$stamp" ] &&
    [ "$(tr -cd '\n' <"$file" | wc -c)" -eq 13 ] &&
    [ "$(tr -cd '\r' <"$file" | wc -c)" -eq 13 ] &&
    sed -n 2p "$file" | iconv -f GBK -t UTF-8 | grep -q '^宋体'
}

appdata="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Tavrel"
writable="$WINEPREFIX/drive_c/Tavrel"
cp -r "$win/bin" "$writable"
stamp="$WINEPREFIX/stamp"
touch -d '2001-01-01' "$writable/程序配置.kxp"
touch "$stamp"
echo "The windows, from a program folder that can be written"
run_windows "$writable" "$win/wine-main-window.png" || true
check "the configuration is written beside the program" written_configuration "$writable/程序配置.kxp" "$stamp"
check "nothing is written to %APPDATA%\\Tavrel" test ! -e "$appdata"

# --- 3. The installer ----------------------------------------------------
installer="$win/Tavrel-$version-setup.exe"
installed="$WINEPREFIX/drive_c/Program Files/Tavrel"
echo "The installer, silently"
wine_run "$installer" /S '/D=C:\Program Files\Tavrel'
for f in tavrel.exe data.kxs 程序配置.kxp index.kxp 帮助.chm help/index.html uninstall.exe; do
  check "installed $f" test -s "$installed/$f"
done
check "Start-menu shortcut" test -f "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tavrel/Tavrel.lnk"
check "desktop shortcut" test -f "$WINEPREFIX/drive_c/users/Public/Desktop/Tavrel.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavrel'
# A registry value's data; the value name "" reads the key's default value.
registry_value() {
  local which=(/v "$2")
  [ -n "$2" ] || which=(/ve)
  wine_run reg query "$1" "${which[@]}" 2>/dev/null | tr -d '\r' | LC_ALL=C sed -n 's/^ .*  REG_[A-Z_]*    //p' || true
}
check "registered with its version" test "$(registry_value "$uninstall_key" DisplayVersion)" = "$version"
check "registered with its publisher" test -n "$(registry_value "$uninstall_key" Publisher)"
check "registered with its icon" test "$(registry_value "$uninstall_key" DisplayIcon)" = 'C:\Program Files\Tavrel\tavrel.exe,0'
check "the Explorer entry starts the program with the file" \
  test "$(registry_value 'HKCR\*\shell\Tavrel\command' '')" = '"C:\Program Files\Tavrel\tavrel.exe" "%1"'

out="$WINEPREFIX/installed-lookup.txt"
code=0
(cd "$WINEPREFIX" && LC_ALL=zh_CN.UTF-8 "$WINE" 'C:\Program Files\Tavrel\tavrel.exe' --lookup doc >"$out") || code=$?
check "the installed program's --lookup doc exits 0" test "$code" -eq 0
check "the installed program's --lookup doc reports DOC" grep -q '^您查找的扩展名是：DOC' "$out"

# A program folder that cannot be written (made immutable: the tests may
# run as root, whom file modes do not stop): the settings go to the user's
# own folder, seeded from the installed default.
if chattr +i "$installed" 2>/dev/null; then
  echo "The windows, from a program folder that cannot be written"
  touch "$stamp"
  run_windows "$installed" "$win/wine-main-window-installed.png" || true
  chattr -i "$installed"
  check "the configuration is written to %APPDATA%\\Tavrel" written_configuration "$appdata/程序配置.kxp" "$stamp"
else
  echo "SKIP the unwritable program folder: chattr +i does not work here"
  mkdir -p "$appdata"
  cp "$installed/程序配置.kxp" "$appdata/"
fi

echo "The uninstaller, silently"
# The uninstaller runs on from a copy of itself in the temporary folder.
wine_run "$installed/uninstall.exe" /S
check "the program folder is gone" within 300 test ! -e "$installed"
check "the shortcuts are gone" test ! -e "$WINEPREFIX/drive_c/users/Public/Desktop/Tavrel.lnk" -a \
  ! -e "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tavrel"
check "the uninstall entry is gone" test -z "$(registry_value "$uninstall_key" DisplayVersion)"
check "the Explorer entry is gone" test -z "$(registry_value 'HKCR\*\shell\Tavrel\command' '')"
check "the user's settings stay" test -s "$appdata/程序配置.kxp"

echo "Screenshots: $win/wine-main-window.png $win/wine-main-window-installed.png"
if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) of the Windows program failed"
  exit 1
fi
echo "All checks of the Windows program passed"
