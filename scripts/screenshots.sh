#!/usr/bin/env bash
# Captures the desktop game's screens into docs/screenshots/*.png on a virtual display.
#   scripts/screenshots.sh [BUILD_DIR]     (default build/debug; builds glimmerstack there first)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/debug}
out=docs/screenshots
cmake --build "$build" --target glimmerstack >/dev/null
game=$build/apps/desktop/glimmerstack
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One command a frame once the game is up; "wait N" holds the script for N frames. A phone's screen, 390x844.
cat >"$work/commands.txt" <<COMMANDS
wait 30
shot $out/launch.png
click startBtn
wait 20
shot $out/level1.png
shot $out/tutorial_hand.png
tap-column 1
wait 10
shot $out/tutorial_second_column.png
tap-column 0
wait 4
shot $out/move_in_flight.png
wait 60
shot $out/hud.png
tap-column 2
wait 10
tap-column 1
wait 40
shot $out/level_complete_burst.png
wait 60
shot $out/level_complete.png
key F3
wait 2
shot $out/debug_overlay.png
key F3
click closeBtn
wait 120
click GamePlayHudView/traditionalSetupButton
wait 20
shot $out/sound_settings.png
click TraditionalSettingsHudView/Panel/closeButton
wait 5
show GamePlayHudView/settingsButton
click GamePlayHudView/settingsButton
wait 20
shot $out/settings.png
click SettingsHudView/Panel/closeButton
wait 5
click GamePlayHudView/shopButton
wait 20
click ShopHudView/Panel/NoAdsSlot/Button
wait 5
shot $out/coin_shop.png
click ShopHudView/Panel/closeButton
wait 5
click GamePlayHudView/leaderBoardButton
wait 20
shot $out/authorization.png
click AuthorizationHudView/Panel/closeButton
wait 5
click GamePlayHudView/menuButton
wait 20
click PlayersHudView/RandomBuyButton
wait 20
shot $out/not_enough_cash.png
click NotEnoughCashHudView/Panel/closeButton
wait 5
click PlayersHudView/AdGetCashButton
wait 100
shot $out/video_player.png
ad complete
wait 90
click PlayersHudView/RandomBuyButton
wait 30
shot $out/shop.png
click PlayersHudView/PlayerGroundButton
click PlayersHudView/RandomBuyButton
wait 30
shot $out/shop_grounds.png
quit
COMMANDS

# A running challenge and its invitation, from a player at level 5 (where the challenge button shows).
cat >"$work/challenge.txt" <<COMMANDS
wait 30
click startBtn
wait 60
click GamePlayHudView/specialModelBtn
wait 20
shot $out/challenge_invitation.png
click SpecialLevelOpenTip/SpecialOpenBtn
wait 90
shot $out/challenge.png
click GamePlayHudView/backModelBtn
wait 20
shot $out/challenge_leave.png
quit
COMMANDS

xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --hidden --size 390x844 --data-dir "$work/data" \
    --commands "$work/commands.txt"
xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --hidden --size 390x844 --data-dir "$work/challenge-data" \
    --level 5 --commands "$work/challenge.txt"
ls -1 "$out"/*.png
