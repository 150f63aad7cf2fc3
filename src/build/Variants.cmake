# The three programs are the same sources compiled three times, each with its
# own optimisation goal and nothing else:
#   Pellmore       no optimisation
#   PellmoreFAST   fast code (-O3 gained nothing over -O2; GCC 12's SLP
#                  vectoriser turns Bubble's exchange into a store-forwarding
#                  stall, so it is off)
#   PellmoreSMALL  small code
# The run-time checks are the program's own code and are on in all three.
set(PELLMORE_VARIANTS Pellmore PellmoreFAST PellmoreSMALL)
set(PELLMORE_FLAGS_Pellmore -O0)
set(PELLMORE_FLAGS_PellmoreFAST -O2 -fno-tree-slp-vectorize)
set(PELLMORE_FLAGS_PellmoreSMALL -Os)

# pellmore_variant_flags(target variant): gives target the variant's flags.
function(pellmore_variant_flags target variant)
  target_compile_options(${target} PRIVATE ${PELLMORE_FLAGS_${variant}})
endfunction()
