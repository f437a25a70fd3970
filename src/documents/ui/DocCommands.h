#pragma once

// The menu commands of the document lists: each kind's menu entry (ckgl_rkgl_cgrk, ...) opens
// its list as a child of the main window.
namespace documents {

// Registers the commands of every kind whose posting is built.
void registerDocumentCommands();

}  // namespace documents
