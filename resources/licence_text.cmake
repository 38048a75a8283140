# Writes the licence text the About window shows (resource 111): LICENSE, an empty line, then
# the third-party notices, as UTF-8 without a byte-order mark and with every line ending in
# CR LF. Run with -DLICENCE=... -DNOTICES=... -DOUT=...
file(READ ${LICENCE} licence)
file(READ ${NOTICES} notices)
string(REGEX REPLACE "\n+$" "" licence "${licence}")
set(text "${licence}\n\n${notices}")
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
