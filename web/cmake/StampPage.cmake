# Run after the game is linked (cmake -P, with PAGE_DIR and PAGE_SOURCES set): puts the
# page's files beside the game and names the build after a digest of everything the
# page serves, in index.html (its files' addresses) and in the service worker (its
# cache), so a browser that saw an older build takes the new one on its next visit.

set(digest_input "")
foreach(file centurion.js centurion.wasm centurion.data)
  file(SHA256 ${PAGE_DIR}/${file} sum)
  string(APPEND digest_input "${file} ${sum}\n")
endforeach()
foreach(file index.html shell.js sw.js manifest.webmanifest)
  file(SHA256 ${PAGE_SOURCES}/${file} sum)
  string(APPEND digest_input "${file} ${sum}\n")
endforeach()
string(SHA256 build "${digest_input}")
string(SUBSTRING ${build} 0 16 BUILD)

configure_file(${PAGE_SOURCES}/index.html ${PAGE_DIR}/index.html @ONLY)
configure_file(${PAGE_SOURCES}/sw.js ${PAGE_DIR}/sw.js @ONLY)
configure_file(${PAGE_SOURCES}/shell.js ${PAGE_DIR}/shell.js COPYONLY)
configure_file(${PAGE_SOURCES}/manifest.webmanifest ${PAGE_DIR}/manifest.webmanifest COPYONLY)
file(WRITE ${PAGE_DIR}/build.txt "${BUILD}\n")
