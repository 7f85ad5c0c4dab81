# Writes the page's worker (sw.js) from its template: the list of the site's
# files, and a cache name that changes whenever one of them does.
#   cmake -DIN=sw.js.in -DOUT=sw.js -DFILES="index.html;..." -P make-worker.cmake
set(hashes "")
set(SITE_FILES "'./'")
foreach(file IN LISTS FILES)
    file(SHA256 ${file} hash)
    string(APPEND hashes "${hash}")
    string(APPEND SITE_FILES ", './${file}'")
endforeach()
string(SHA256 SITE_HASH "${hashes}")
string(SUBSTRING ${SITE_HASH} 0 16 SITE_HASH)
configure_file(${IN} ${OUT} @ONLY)
