# Sourced by the Windows tier's shell tests: what a shortcut (.lnk, the Shell
# Link binary format) starts, read from its header, its link information and
# its strings.
#   shell_link <file.lnk>   prints three lines:
#     target=<the program's local path>
#     arguments=<its command-line arguments>
#     hotkey=<the shortcut key, four hex digits: modifiers, virtual key>

shell_link() {
  local file=$1
  local -a byte
  mapfile -t byte < <(od -An -v -tx1 -w1 "$file" | tr -d ' ')
  # Little-endian numbers at an offset.
  u16() { echo $((16#${byte[$1 + 1]}${byte[$1]})); }
  u32() { echo $((16#${byte[$1 + 3]}${byte[$1 + 2]}${byte[$1 + 1]}${byte[$1]})); }

  [ "$(u32 0)" -eq 76 ] || { echo "not a shell link: $file" >&2; return 1; }
  local flags at
  flags=$(u32 20)
  echo "hotkey=$(printf '%04X' "$(u16 64)")"
  at=76
  # HasLinkTargetIDList: a list of its size, skipped.
  if ((flags & 0x1)); then
    at=$((at + 2 + $(u16 $at)))
  fi
  # HasLinkInfo: the local base path, a string ending in a zero byte.
  if ((flags & 0x2)); then
    local path=() end
    end=$((at + $(u32 $((at + 16)))))
    while [ "${byte[end]}" != 00 ]; do
      path+=("\\x${byte[end]}")
      end=$((end + 1))
    done
    printf 'target=%b\n' "$(printf '%s' "${path[@]}")"
    at=$((at + $(u32 $at)))
  fi
  # The strings, each its length in characters and its characters (UTF-16
  # with IsUnicode): the name, the relative path, the working folder, the
  # arguments, the icon, as far as the flags say they are there. Wine counts
  # a terminating zero in the length, Windows does not: it is dropped.
  local bit count
  for bit in 0x4 0x8 0x10 0x20 0x40; do
    ((flags & bit)) || continue
    count=$(u16 $at)
    at=$((at + 2))
    if ((bit == 0x20)); then
      printf 'arguments=%s\n' "$(tail -c +$((at + 1)) "$file" | head -c $((2 * count)) \
        | iconv -f UTF-16LE -t UTF-8 | tr -d '\0')"
    fi
    at=$((at + 2 * count))
  done
}
