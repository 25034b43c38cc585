# Shared by the scripts that run compositors which refuse to run as root
# (sway) or whose programs root should not run: as root, the compositor,
# its clients and the program run as an ordinary user made for the tests
# (a system user with no home and no shell, made once); as any other user,
# as that user. Source it after xsession.sh, once StartXvfb has made the
# session's folder.
#
#   TakeSession          as root, makes the user if it is missing and gives
#                        it the session's folder (files root writes there
#                        later stay root's, readable); sets as_user
#   $as_user COMMAND...  runs COMMAND as that user, with a home in the
#                        session; each step execs the next, so a job's $!
#                        is the command's own pid
#   UserCopy FILE        copies a program into the session, so that a build
#                        folder closed to others does not stop it, and
#                        prints the copy's path

test_user=
as_user=

TakeSession() {
  if [ "$(id -u)" -eq 0 ]; then
    test_user=vededuda-e2e
    # Another run may make it at the same moment.
    id -u "$test_user" >/dev/null 2>&1 ||
      useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
        "$test_user" 2>/dev/null || id -u "$test_user" >/dev/null
  fi
  mkdir -p "$session/bin" "$session/home"
  # The sanitizers' suppressions file must be readable by the user too.
  us_supp=$(printf '%s' "${LSAN_OPTIONS:-}" | sed -n 's/.*suppressions=\([^:]*\).*/\1/p')
  if [ -n "$us_supp" ] && [ -r "$us_supp" ]; then
    cp "$us_supp" "$session/bin/lsan_suppressions.txt"
    LSAN_OPTIONS=$(printf '%s' "$LSAN_OPTIONS" | sed "s|suppressions=[^:]*|suppressions=$session/bin/lsan_suppressions.txt|")
    export LSAN_OPTIONS
  fi
  as_user="env HOME=$session/home"
  if [ -n "$test_user" ]; then
    chown -R "$test_user:" "$session"
    chmod 755 "$session"
    as_user="$as_user setpriv --reuid=$test_user --regid=$test_user --init-groups --"
  fi
}

UserCopy() {
  us_copy="$session/bin/$(basename "$1")"
  [ -e "$us_copy" ] || { cp "$1" "$us_copy" && chmod 755 "$us_copy"; }
  echo "$us_copy"
}
