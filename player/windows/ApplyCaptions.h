#pragma once

class PlayerSession;
class QWidget;

// Applies the interface texts of the section named after the form (its object name) in
// the player profile: "Form_Caption" for the title, control name (+ index for control
// arrays) + "_Caption" for texts and + "_ToolTipText" for tool tips. Missing keys keep the
// design texts; nothing is written back. A section the player carries in the user's own
// language (localCaptionsText) stands in for the profile's.
void ApplyCaptions(QWidget* form, const PlayerSession& session);

// Names a control of a control array: object name `name`, index kept as a property.
void setControlName(QWidget* control, const char* name, int index = -1);
