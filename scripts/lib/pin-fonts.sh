# Sourced: pin_fonts DIR makes a fontconfig of its own in DIR that knows two faces, DejaVu Sans and
# DejaVu Sans Bold (fonts-dejavu-core), and exports FONTCONFIG_FILE for it, so that every family
# resolves to them whatever fonts the machine has and text comes out the same everywhere.
pin_fonts() {
  local dir=$1 face src
  mkdir -p "$dir/fonts" "$dir/cache"
  for face in DejaVuSans.ttf DejaVuSans-Bold.ttf; do
    src=/usr/share/fonts/truetype/dejavu/$face
    if [[ ! -f "$src" ]]; then
      echo "$src is missing (fonts-dejavu-core; scripts/setup installs it)" >&2
      return 1
    fi
    ln -sf "$src" "$dir/fonts/$face"
  done
  cat >"$dir/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>$dir/fonts</dir>
  <cachedir>$dir/cache</cachedir>
</fontconfig>
CONF
  export FONTCONFIG_FILE="$dir/fonts.conf"
}
