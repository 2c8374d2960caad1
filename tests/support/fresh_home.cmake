# The tests' home folder, emptied, with the folders a user's home has:
# cmake -DHOME=<folder> -P fresh_home.cmake
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME}/.config ${HOME}/.local/share ${HOME}/.local/state ${HOME}/.cache)
