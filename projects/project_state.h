#pragma once
// Shared state of the projects: the files being saved and opened, the
// mannequin names read from a project's drawing, the picture handed to the
// reception window, with their start values. A reset is
// `Projects = ProjectState{};`. The current project's drawing file and
// whether it has unsaved changes are kept here and set only through their
// named functions (setProjectFile and clearProjectFile, markProjectModified
// and clearProjectModified).

#include "platform/name_slot.h"

#include <QString>

#include <cstdint>

struct ProjectState {
    // The current project's drawing file: a bare name in the collection's
    // folder or a full path, as the command that named it gave it. Empty
    // while the page has no project file (a new page, a page begun on a
    // chosen mannequin, a save-as under way): hasProjectFile().
    QString ProjectFile;
    // The file the page writer writes next.
    QString SavePageTarget;
    // The picture being opened by the open command, and its size in
    // thousands of bytes.
    QString OpenedImageFile;
    float OpenedFileSizeKb = 0.0f;
    // The path last given to the drawing loader or chosen for an import.
    QString DrawingImageFile;
    // Drawing files whose reading failed since the project browser last
    // reported them.
    int32_t IncompatibleFileCount = 0;
    // A copy of the project's drawing name that the mannequin name builders
    // read, and into which BuildMannequinFileName writes.
    NameSlot MannequinSourceName = {};
    // The drawing's small mannequin picture ("man_<n>.bmp") or "NULL".
    QString ProjectMannequinFileName;
    // The mannequin of the project is laid under the page.
    bool MannequinUnderlayShown = false;
    // The layered-file opener hands a project to the project opener.
    bool OpeningLayeredFile = false;
    // Scratch name of the mannequin recalls.
    QString ScratchName;
    // The code the mannequin chooser answered for the page in hand (0 when
    // it chose nothing for it): the save-as names the page after it when
    // the page has no mannequin number. What the other choosers leave in the
    // exchange record never counts, and a new or loaded page starts without
    // one.
    int32_t MannequinChooserCode = 0;
    // The project has changes that are not saved yet.
    bool ProjectModified = false;
};

extern ProjectState Projects;

// The project's modified flag changes only through these two: the project
// has changes that are not saved yet, or it was saved, opened or begun anew.
inline void markProjectModified() { Projects.ProjectModified = true; }
inline void clearProjectModified() { Projects.ProjectModified = false; }

// The project's drawing file changes only through these two: the page is
// the project drawn in `file` from now on, or it has no project file.
inline void setProjectFile(const QString& file) { Projects.ProjectFile = file; }
inline void clearProjectFile() { Projects.ProjectFile.clear(); }
inline bool hasProjectFile() { return !Projects.ProjectFile.isEmpty(); }
