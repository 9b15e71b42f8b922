# Sourced by the tests that hold a hand-written text against the programs' help.

# The subcommands that `PROGRAM --help` lists.
subcommands()
{
    "$1" --help | awk '/^Subcommands:/ { listed = 1; next } listed && NF { print $1 }'
}

# The long options that `COMMAND... --help` lists.
long_options()
{
    "$@" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u
}
