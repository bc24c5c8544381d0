#!/usr/bin/env bash
# Captures the desktop game's screens into docs/screenshots/*.png on a virtual display: every panel on the phone
# window (540x960), and again on a landscape desktop (1920x1080) and a tablet held both ways (2048x1536, 1536x2048)
# into docs/screenshots/WIDTHxHEIGHT/; the ground tab, a board and a video also on a 1080x2340 phone (*_phone.png).
#   scripts/screenshots.sh [BUILD_DIR]     (default build/debug; builds glimmerstack there first)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/debug}
cmake --build "$build" --target glimmerstack >/dev/null
game=$build/apps/desktop/glimmerstack
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One command a frame once the game is up; "wait N" holds the script for N frames.
panels() {
    local out=$1
    cat <<COMMANDS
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
wait 40
shot $out/level_complete_coins.png
wait 80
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
}

# A running challenge, from a player at level 5 (where the challenge button shows).
challenge() {
    local out=$1
    cat <<COMMANDS
wait 30
click startBtn
wait 20
shot $out/level5.png
click GamePlayHudView/specialModelBtn
wait 10
shot $out/challenge_start.png
shot $out/challenge_invitation.png
click SpecialLevelOpenTip/SpecialOpenBtn
wait 90
shot $out/challenge.png
click GamePlayHudView/backModelBtn
wait 20
shot $out/challenge_leave.png
quit
COMMANDS
}

run() {
    local size=$1 out=$2 name=$3
    shift 3
    mkdir -p "$out"
    "$name" "$out" >"$work/$name-$size.txt"
    xvfb-run -a -s "-screen 0 2200x2200x24" "$game" --hidden --size "$size" --data-dir "$work/$name-$size-data" \
        --commands "$work/$name-$size.txt" "$@"
}

status=0
pids=()
for size in 540x960 1920x1080 2048x1536 1536x2048; do
    out=docs/screenshots
    [ "$size" = 540x960 ] || out=docs/screenshots/$size
    run "$size" "$out" panels & pids+=($!)
    run "$size" "$out" challenge --level 5 & pids+=($!)
done
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
# Single pictures on the phone window and, for the solver's notice and hint, at 1920x1080.
out=docs/screenshots
# Level 2's move markers over the columns while a figure is lifted.
cat >"$work/markers.txt" <<COMMANDS
wait 30
click startBtn
wait 20
tap-column 0
wait 20
shot $out/level2_markers.png
quit
COMMANDS

# Level 3's hidden figures: one question look for every kind.
cat >"$work/hidden.txt" <<COMMANDS
wait 30
click startBtn
wait 30
shot $out/level3_hidden.png
quit
COMMANDS

# A waiting gift box opened: the box at its opening place, the cards at theirs.
cat >"$work/gift.txt" <<COMMANDS
wait 30
click startBtn
wait 20
click giftBtn
wait 75
shot $out/gift_box.png
wait 50
shot $out/gift_cards.png
quit
COMMANDS
mkdir -p "$work/gift-data"
cat >"$work/gift-data/prefs.json" <<'PREFS'
{"floats": {}, "ints": {"guide": 1}, "strings": {"model": "{\"SelectedPlayer\":0,\"Cash\":300,\"Level\":3,\"TrulyLevel\":3,\"firstGameDate\":20240101,\"stepBackCount\":5,\"addPillarCount\":3,\"isSound\":true,\"isVibration\":true,\"SkipCount\":1,\"BackgroundCount\":1,\"saveGiftNum\":1}"}, "version": 1}
PREFS

# The ground tab on a phone (1080x2340: a 390x844 screen at three pixels a point) with every style owned: the
# preview's plate and the name plate follow the tapped ground, the board wears the last one; then a coin video.
cat >"$work/grounds.txt" <<COMMANDS
wait 30
click startBtn
wait 30
click GamePlayHudView/menuButton
wait 20
click PlayersHudView/PlayerGroundButton
wait 5
click PlayersHudView/PlayerGroundRoot/GroundContainer/GroundSlot2
wait 20
shot $out/shop_grounds_phone_meadow.png
click PlayersHudView/PlayerGroundRoot/GroundContainer/GroundSlot5
wait 20
shot $out/shop_grounds_phone_night.png
click PlayersHudView/BackBtn
wait 40
shot $out/board_night_phone.png
click GamePlayHudView/menuButton
wait 20
click PlayersHudView/AdGetCashButton
wait 100
shot $out/video_player_phone.png
ad complete
wait 20
quit
COMMANDS
mkdir -p "$work/grounds-data"
cat >"$work/grounds-data/prefs.json" <<'PREFS'
{"floats": {}, "ints": {"guide": 1, "1PlayerGroundBeenBought": 1, "2PlayerGroundBeenBought": 1, "3PlayerGroundBeenBought": 1, "4PlayerGroundBeenBought": 1, "5PlayerGroundBeenBought": 1}, "strings": {"model": "{\"SelectedPlayer\":0,\"Cash\":300,\"Level\":3,\"TrulyLevel\":3,\"firstGameDate\":20240101,\"stepBackCount\":5,\"addPillarCount\":3,\"isSound\":true,\"isVibration\":true,\"BackgroundCount\":5}"}, "version": 1}
PREFS
xvfb-run -a -s "-screen 0 1200x2500x24" "$game" --hidden --size 1080x2340 --data-dir "$work/grounds-data" \
    --commands "$work/grounds.txt" || status=1

# The colour-vision palette on a 360x640 phone (at two pixels a point), in the default skin with its meadow ground
# and in the gem skin on the night ground, on level 5's board of many kinds.
for look in classic:0:2 gem:1:5; do
    name=${look%%:*}
    rest=${look#*:}
    skin=${rest%%:*}
    ground=${rest##*:}
    cat >"$work/access-$name.txt" <<COMMANDS
wait 30
click startBtn
wait 40
shot $out/colour_vision_$name.png
click GamePlayHudView/traditionalSetupButton
wait 20
shot $out/colour_vision_${name}_settings.png
quit
COMMANDS
    mkdir -p "$work/access-$name-data"
    cat >"$work/access-$name-data/prefs.json" <<PREFS
{"floats": {}, "ints": {"guide": 1, "ColourVisionPalette": 1, "${skin}PlayerBeenBought": 1, "${ground}PlayerGroundBeenBought": 1}, "strings": {"model": "{\\"SelectedPlayer\\":$skin,\\"SelectedGroundID\\":$ground,\\"Cash\\":300,\\"Level\\":5,\\"TrulyLevel\\":5,\\"firstGameDate\\":20240101,\\"stepBackCount\\":5,\\"addPillarCount\\":3,\\"isSound\\":true,\\"isVibration\\":true,\\"BackgroundCount\\":5}"}, "version": 1}
PREFS
    xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --hidden --size 720x1280 --data-dir "$work/access-$name-data" \
        --commands "$work/access-$name.txt" || status=1
done

xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --hidden --size 540x960 --data-dir "$work/markers-data" \
    --level 2 --commands "$work/markers.txt" || status=1
xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --hidden --size 540x960 --data-dir "$work/hidden-data" \
    --level 3 --commands "$work/hidden.txt" || status=1
xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --hidden --size 540x960 --data-dir "$work/gift-data" \
    --commands "$work/gift.txt" || status=1
# The no-way-forward notice and the hint on Level8: four moves into a dead end, the notice; a step back out of it
# and a hint; on a 1080x1920 phone and at 1920x1080.
for shape in phone:1080x1920 wide:1920x1080; do
    name=${shape%%:*}
    size=${shape##*:}
    cat >"$work/solver-$name.txt" <<COMMANDS
wait 30
click startBtn
wait 20
tap-column 3
wait 4
tap-column 7
wait 60
tap-column 1
wait 4
tap-column 6
wait 60
tap-column 7
wait 4
tap-column 1
wait 60
tap-column 3
wait 4
tap-column 7
wait 70
shot $out/no_way_forward_$name.png
click NoWayForwardWidget/noticeStepBack
wait 40
click HintWidget/hintButton
wait 5
shot $out/hint_$name.png
quit
COMMANDS
    xvfb-run -a -s "-screen 0 2000x2000x24" "$game" --hidden --size "$size" --data-dir "$work/solver-$name-data" \
        --level 8 --commands "$work/solver-$name.txt" || status=1
done
find docs/screenshots -name '*.png' | sort
exit $status
