# Copies the page files into the site and stamps the service worker with the build's contents, so a
# new build replaces the copy that players' browsers keep offline.
file(COPY ${SOURCE}/index.html ${SOURCE}/manifest.webmanifest ${SOURCE}/icon.svg ${SOURCE}/icon-192.png
     DESTINATION ${SITE})
set(stamp "")
foreach(part lastevac.js lastevac.wasm lastevac.data index.html)
  file(SHA256 ${SITE}/${part} hash)
  string(APPEND stamp ${hash})
endforeach()
string(SHA256 version "${stamp}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${SOURCE}/service-worker.js worker)
string(REPLACE "@BUILD_VERSION@" "${version}" worker "${worker}")
file(WRITE ${SITE}/service-worker.js "${worker}")
