# Sourced first by every script: on -h or --help it prints the calling script's opening
# comment (its usage) and exits 0. `require COMMAND...` then stops the script with one clear
# line when a tool it needs is missing.
case "${1:-}" in
-h | --help)
  sed -n '2,/^[^#]/{/^#/s/^# \{0,1\}//p}' "${BASH_SOURCE[1]}"
  exit 0
  ;;
esac

require() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "$(basename "${BASH_SOURCE[1]}"): $tool is missing (bash scripts/setup.sh installs it)" >&2
      exit 1
    fi
  done
}
