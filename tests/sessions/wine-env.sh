# The Wine environment of the `windows` test tier, sourced by every script
# that runs Wine in one of the tier's prefixes ($KRAPIK_WINE_PREFIX).
export WINEPREFIX=$KRAPIK_WINE_PREFIX WINEDEBUG=-all WINEARCH=win64
# No prompt to install Mono or Gecko, which the programs do not use.
export WINEDLLOVERRIDES="mscoree,mshtml="
# The Windows scale the programs run at, in per cent: 100 unless the test
# asks for another (krapik_wine_slot's SCALE). Wine reads it, as Windows'
# LogPixels, when a process starts, so one prefix serves every scale.
export KRAPIK_WINE_SCALE=${KRAPIK_WINE_SCALE:-100}
