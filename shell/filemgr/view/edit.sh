#!/bin/sh
# C:\DOS\EDIT.COM of TAMBRIL: the host's editor on the files named.
for editor in "$VISUAL" "$EDITOR"; do
  if [ -n "$editor" ]; then exec sh -c "$editor \"\$@\"" "$editor" "$@"; fi
done
for editor in editor nano vi; do
  if command -v "$editor" >/dev/null 2>&1; then exec "$editor" "$@"; fi
done
echo "EDIT: no editor found; set VISUAL or EDITOR" >&2
exit 1
