# Writes the service worker from its template: the page's files, and the
# cache's name from their content, so that any change makes a new version.
# cmake -DDIR=<page folder> -DIN=<sw.js.in> -DOUT=<sw.js> -DFILES=a,b,... -P web-sw.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(all "")
set(quoted "")
foreach(f IN LISTS FILES)
  file(SHA256 ${DIR}/${f} h)
  string(APPEND all "${f} ${h}\n")
  list(APPEND quoted "'${f}'")
endforeach()
string(SHA256 digest "${all}")
string(SUBSTRING ${digest} 0 16 QUINTAP_WEB_VERSION)
list(JOIN quoted ", " QUINTAP_WEB_FILES)
configure_file(${IN} ${OUT} @ONLY)
