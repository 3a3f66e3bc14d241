# A private Wine session for the tests of the Windows program: a fresh Wine
# prefix in a temporary folder, the locale zh_CN.UTF-8 (Wine's ANSI code
# page 936 comes from it), optionally a private X server for Wine's X11
# driver, with a Chinese font installed in the prefix and 宋体/SimSun mapped
# to it. Everything ends with the calling script. Sourced, not run.
#   start_wine_session LOCALE_DIR [--display]

WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
CJK_FONT=/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc
CJK_FONT_NAME="WenQuanYi Zen Hei"

wine_run() {
  LC_ALL=zh_CN.UTF-8 "$WINE" "$@"
}

stop_wine_session() {
  if [ -n "${WINEPREFIX:-}" ]; then
    "$WINESERVER" -k >/dev/null 2>&1 || true
    "$WINESERVER" -w >/dev/null 2>&1 || true
  fi
  if [ -n "${TAVREL_XVFB_PID:-}" ]; then
    kill "$TAVREL_XVFB_PID" 2>/dev/null || true
    wait "$TAVREL_XVFB_PID" 2>/dev/null || true
  fi
  [ -n "${WINEPREFIX:-}" ] && rm -rf "$WINEPREFIX"
}

# Wine takes the ANSI code page (936) from the locale zh_CN.UTF-8, and needs
# the locale itself to name files in Chinese; it is compiled once into a
# folder of ours (LOCPATH), so the system's locales stay as they are.
compile_wine_locale() {
  LOCPATH="$1"
  if [ ! -f "$LOCPATH/zh_CN.UTF-8/LC_CTYPE" ]; then
    mkdir -p "$LOCPATH"
    localedef -i zh_CN -f UTF-8 "$LOCPATH/zh_CN.UTF-8" || [ -f "$LOCPATH/zh_CN.UTF-8/LC_CTYPE" ]
  fi
}

start_wine_session() {
  local locale_dir="$1" display="${2:-}"
  compile_wine_locale "$locale_dir"
  WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/tavrel-wine.XXXXXX")"
  export LOCPATH WINEPREFIX WINEDEBUG=-all
  unset DISPLAY WAYLAND_DISPLAY
  trap stop_wine_session EXIT

  if [ "$display" = --display ]; then
    # Xvfb picks a free display number and writes it once it is ready.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -dpi 96 3>"$WINEPREFIX/display" \
      >"$WINEPREFIX/xvfb.log" 2>&1 &
    TAVREL_XVFB_PID=$!
    local number="" _
    for _ in $(seq 300); do
      number="$(tr -dc 0-9 <"$WINEPREFIX/display")"
      [ -n "$number" ] && break
      sleep 0.1
    done
    [ -n "$number" ] || { echo "Xvfb did not start:"; cat "$WINEPREFIX/xvfb.log"; return 1; }
    export DISPLAY=":$number"
  fi

  echo "Preparing the Wine prefix $WINEPREFIX${DISPLAY:+ on display $DISPLAY}"
  "$WINESERVER" -p
  # Without Mono and Gecko: the tests need neither.
  WINEDLLOVERRIDES="mscoree,mshtml=" wine_run wineboot --init >/dev/null 2>&1
  if [ "$display" = --display ]; then
    cp "$CJK_FONT" "$WINEPREFIX/drive_c/windows/Fonts/"
    local name
    for name in SimSun 宋体 NSimSun 新宋体; do
      wine_run reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$name" /d "$CJK_FONT_NAME" /f >/dev/null
    done
  else
    wine_run reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null
  fi
  # The first start's desktop was made before these settings: start the
  # wineserver anew (it saves the registry on the way).
  "$WINESERVER" -k
  "$WINESERVER" -w
  "$WINESERVER" -p
}
