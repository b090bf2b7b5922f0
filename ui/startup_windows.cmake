target_sources(morvel_ui PRIVATE AboutU.cpp AboutU.h)
