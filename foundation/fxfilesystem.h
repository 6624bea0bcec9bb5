#pragma once

#include "foundation/FXWString.h"

// Path names and the file system: the current directory and drive, the home
// directory, environment expansion, simplified and absolute paths, a search
// along a directory list, and existence tests, creation, copying, removal and
// moving of files and directory trees. Both "/" and "\" separate on input;
// results are built with "\". A drive prefix is a letter and ":". The empty
// text stands for no path. Every system call goes through the operating-system
// layer; failure is always the result (false or empty), never a report.

// The current directory, or empty when it cannot be read.
FXWString fxcurrentdirectory();
// The current directory's drive as an upper-case letter and ":", or empty when
// the current directory has no drive prefix.
FXWString fxcurrentdrive();

// The home directory of `user`: "c:\" for any named user; for none, the
// environment's HOME, else HOMEDRIVE (default "c:") with HOMEPATH, else the
// user's "Personal" shell folder in the registry, else "c:\".
FXWString fxhomedirectoryof(const FXWString& user);
FXWString fxhomedirectory();

// The environment's PATH, empty when unset.
FXWString fxpathenv();
// The path with its environment variables expanded; unchanged when that fails.
FXWString fxexpandpath(const FXWString& path);

// The path in its simplest form: separators collapsed, "." dropped, each ".."
// taking away the component before it. The root, a drive prefix and the
// leading ".." of a relative path are kept; a result ends in a separator only
// when it is a root.
FXWString fxsimplifypath(const FXWString& path);
// The absolute, simplified form of the path, relative to the current
// directory, or to the absolute form of `base`.
FXWString fxabsolutepath(const FXWString& path);
FXWString fxabsolutepathfrom(const FXWString& base, const FXWString& path);
// The first existing file of that name: a rooted name as it stands, a relative
// one along the ";"-separated directories of `list`; empty when none exists.
FXWString fxsearchpath(const FXWString& list, const FXWString& file);

bool fxisdirectory(const FXWString& path);
bool fxexists(const FXWString& path);
// Makes one directory; `mode` is not used on this system.
bool fxmakedirectory(const FXWString& path, unsigned mode);

// Copies a directory tree into `target`, which is made when missing; never
// into the source's own tree.
bool fxcopydirectory(const FXWString& source, const FXWString& target, bool overwrite);
// Copies a file or a directory tree; an existing file in the way is replaced
// only with `overwrite`.
bool fxcopypath(const FXWString& source, const FXWString& target, bool overwrite);
// The same, refusing a source and target of the same text.
bool fxcopypathchecked(const FXWString& source, const FXWString& target, bool overwrite);
// Removes a file, or a directory with everything in it. A link to a directory
// is removed itself, never what it leads to.
bool fxremovepath(const FXWString& path);
// Moves a file or a tree, across devices by copying and removing; an existing
// target is removed first only with `overwrite`.
bool fxmovepath(const FXWString& source, const FXWString& target, bool overwrite);
