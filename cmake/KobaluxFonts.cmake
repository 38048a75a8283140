# The folder of the system's DejaVu TrueType files (Debian: fonts-dejavu-core). artgen letters
# the pictures with them and the window embeds them, so text looks the same on every machine.
find_path(KOBALUX_DEJAVU_DIR DejaVuSans.ttf
  PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/dejavu /usr/local/share/fonts/dejavu
  NO_CMAKE_FIND_ROOT_PATH  # the host's files, also when cross-compiling to the web
  DOC "Folder holding the DejaVu TrueType files"
  REQUIRED)
