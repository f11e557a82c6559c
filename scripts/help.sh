# Sourced first by every script: on -h or --help it prints the calling script's opening
# comment (its usage) and exits 0.
case "${1:-}" in
-h | --help)
  sed -n '2,/^[^#]/{/^#/s/^# \{0,1\}//p}' "${BASH_SOURCE[1]}"
  exit 0
  ;;
esac
