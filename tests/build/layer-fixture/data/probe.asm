; a layer of other files than C++ (assembly, say): no headers, no library
