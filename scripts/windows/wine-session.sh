# A private Wine session for the tests of the Windows program: a fresh Wine
# prefix in a temporary folder, the locale zh_CN.UTF-8 (Wine's ANSI code
# page 936 comes from it), optionally a private X server for Wine's X11
# driver, with the Chinese fonts the Linux build uses as stand-ins installed
# in the prefix and the Windows faces mapped to them (宋体/SimSun to Noto Serif
# CJK SC, 黑体/SimHei and 幼圆 to Noto Sans CJK SC, 楷体 and 隶书 to AR PL
# UKai CN). Everything ends with the calling script, or with
# stop_wine_session, after which a new session may start. Sourced, not run.
#   start_wine_session LOCALE_DIR [--display]

WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
CJK_FONTS=(
  /usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc
  /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
  /usr/share/fonts/truetype/arphic/ukai.ttc
)
# Windows face, then the face of CJK_FONTS drawn in its place.
CJK_REPLACEMENTS=(
  SimSun "Noto Serif CJK SC" 宋体 "Noto Serif CJK SC"
  NSimSun "Noto Serif CJK SC" 新宋体 "Noto Serif CJK SC"
  SimHei "Noto Sans CJK SC" 黑体 "Noto Sans CJK SC"
  YouYuan "Noto Sans CJK SC" 幼圆 "Noto Sans CJK SC"
  KaiTi "AR PL UKai CN" 楷体 "AR PL UKai CN" KaiTi_GB2312 "AR PL UKai CN" 楷体_GB2312 "AR PL UKai CN"
  LiSu "AR PL UKai CN" 隶书 "AR PL UKai CN"
)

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
  unset WINEPREFIX TAVREL_XVFB_PID DISPLAY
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
    ln -s "${CJK_FONTS[@]}" "$WINEPREFIX/drive_c/windows/Fonts/"
    local i
    for ((i = 0; i < ${#CJK_REPLACEMENTS[@]}; i += 2)); do
      wine_run reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${CJK_REPLACEMENTS[i]}" \
        /d "${CJK_REPLACEMENTS[i + 1]}" /f >/dev/null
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
