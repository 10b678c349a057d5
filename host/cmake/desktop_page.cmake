# What of the built page the desktop binaries leave out: the pictures that only a browser
# shows, the tab, home-screen and tile icons that the page's head and web manifest name for
# browsers. The window shows none of them (its icon is the application's own), and an address
# the binaries do not hold is answered with the index document, as any unknown one.
set(MQ_WEB_ONLY_ASSETS
  images/android-chrome-192x192.png
  images/android-chrome-384x384.png
  images/apple-touch-icon.png
  images/favicon-16x16.png
  images/favicon-32x32.png
  images/favicon.ico
  images/motoquill-icon-512.png
  images/mstile-70x70.png
  images/mstile-144x144.png
  images/mstile-150x150.png
  images/mstile-310x310.png
  images/safari-pinned-tab.svg)

# mq_web_only_files(<variable> <folder>): those files in a copy of the page at <folder>.
function(mq_web_only_files variable folder)
  list(TRANSFORM MQ_WEB_ONLY_ASSETS PREPEND ${folder}/ OUTPUT_VARIABLE files)
  set(${variable} ${files} PARENT_SCOPE)
endfunction()
