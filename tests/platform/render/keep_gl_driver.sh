# Sourced by the window test scripts. Under the sanitizer preset (HW_KEEP_GL_DRIVER set) the
# instrumented program is started with Mesa's software driver preloaded, so the driver stays
# mapped until the leak check at exit: Mesa unloads it at shutdown otherwise, and LeakSanitizer
# then reports the driver's own allocations from "<unknown module>", which no suppression in
# tests/sanitizers/leaks.supp can name. Only ELF programs linked with the ASan runtime get it;
# bash and Xvfb are not instrumented.

# Prints the LD_PRELOAD value to start PROGRAM with: unchanged outside the sanitizer preset.
gl_preload() {
  local program=$1 asan="" driver=""
  if [[ -n "${HW_KEEP_GL_DRIVER:-}" && $(head -c 4 "$program" 2>/dev/null | tr -d '\0') == $'\x7fELF' ]]; then
    asan=$(ldd "$program" 2>/dev/null | awk '/libasan\.so/ { print $3; exit }')
    for driver in /usr/lib/*/dri/swrast_dri.so /usr/lib64/dri/swrast_dri.so /usr/lib/dri/swrast_dri.so; do
      [[ -e $driver ]] && break
    done
    if [[ -n $asan && -e $driver ]]; then
      # The ASan runtime must come first of all preloaded libraries.
      echo "$asan $driver${LD_PRELOAD:+ $LD_PRELOAD}"
      return
    fi
  fi
  echo "${LD_PRELOAD:-}"
}

# Runs PROGRAM ARGS... with that preload.
run_gl_program() {
  LD_PRELOAD=$(gl_preload "$1") "$@"
}
