# The Wine environment of the `windows` test tier, sourced by every script
# that runs Wine in one of the tier's prefixes ($KRAPIK_WINE_PREFIX).
export WINEPREFIX=$KRAPIK_WINE_PREFIX WINEDEBUG=-all WINEARCH=win64
# No prompt to install Mono or Gecko, which the programs do not use.
export WINEDLLOVERRIDES="mscoree,mshtml="
