# The sanitizer build: address (with leak checking) and undefined behaviour,
# stopping at the first report so that a test fails instead of printing.
if(SKETCH_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
