/*
 * Saves a mapping tree as XML and loads one back only after checking its whole shape. Reading goes
 * from a size-bounded file read, through a strict XML parse, to checkMode and then checkControls.
 * The first failure becomes the returned result, and the caller's tree is replaced only when every
 * step passes. Refusals of a file that was read share the prefix built by refuse, so each message
 * is the unreadable text followed by a reason.
 */
#include "model/MappingFile.h"
#include "model/ControlIds.h"
#include "model/ControlMode.h"
#include "model/MappingIds.h"
#include "platform/FileReplacement.h"
#include "platform/RegularFile.h"
#include "platform/StrictXmlParser.h"
#include <bitset>

namespace
{
    // A saved mapping takes about 8 KB.
    constexpr juce::int64 maxMappingFileSize = 1 << 20;

    // What a missing, unreadable or malformed file gives; a file that is read but holds no
    // mapping is refused with this text, ": " and the reason.
    constexpr auto unreadableText = "Could not load mapping data";

    juce::Result refuse (const juce::String& reason)
    {
        return juce::Result::fail (juce::String (unreadableText) + ": " + reason);
    }

    juce::String quoted (const juce::var& text)
    {
        return text.toString().quoted();
    }

    // A whole number written plainly in decimal ("7", not "07" or " 7") within a range.
    bool isNumberInRange (const juce::var& property, int low, int high)
    {
        // Round-tripping through an int catches padding, leading zeros and non-numbers: "07"
        // parses to 7, which prints as "7", so it is refused.
        const auto text = property.toString();
        const auto number = text.getIntValue();
        return text == juce::String (number) && isInRange (number, low, high);
    }

    juce::Result checkMode (const juce::ValueTree& mapping)
    {
        const auto text = mapping[MappingIds::mode];
        const ControlMode mode (text.toString());

        // The parsed mode must print back as the trimmed text. Unknown words fail here, while
        // surrounding spaces are accepted and are removed once the load succeeds.
        if (mode.toString() != text.toString().trim())
            return refuse ("unknown control mode " + quoted (text));

        if (! mode.isOffered())
            return refuse ("control mode " + quoted (text) + " is not supported");

        return juce::Result::ok();
    }

    juce::Result checkControl (const juce::ValueTree& entry, std::bitset<numControls>& idsSeen)
    {
        if (! entry.hasType (MappingIds::control))
            return refuse ("unexpected element " + quoted (entry.getType().toString()) + " among the controls");

        if (! isNumberInRange (entry[MappingIds::id], 1, numControls))
            return refuse ("a control has the id " + quoted (entry[MappingIds::id]) + "; ids run from 1 to 108");

        const auto id = getControlId (entry);
        const auto control = "control " + juce::String (id);

        // Bit id minus 1 marks an id as seen; the range check above keeps the index within the 108
        // bits.
        if (idsSeen[(size_t) (id - 1)])
            return refuse (control + " appears more than once");

        idsSeen.set ((size_t) (id - 1));

        // The kind must be the one fixed for the id, because getControlsByKind later groups
        // controls by this text.
        const auto expectedKind = getKindOfId (id).toString();

        if (entry[MappingIds::kind].toString() != expectedKind)
            return refuse (control + " has the kind " + quoted (entry[MappingIds::kind]) + " instead of " + expectedKind.quoted());

        if (! isNumberInRange (entry[MappingIds::chan], 1, 16))
            return refuse (control + " has the channel " + quoted (entry[MappingIds::chan]) + "; channels run from 1 to 16");

        if (! isNumberInRange (entry[MappingIds::value], 0, 127))
            return refuse (control + " has the value " + quoted (entry[MappingIds::value]) + "; values run from 0 to 127");

        return juce::Result::ok();
    }

    juce::Result checkControls (const juce::ValueTree& mapping)
    {
        int numControlLists = 0;

        // Every controls child is counted rather than only the first, so a second copy is refused
        // instead of ignored.
        for (const auto& child : mapping)
            numControlLists += child.hasType (MappingIds::controls) ? 1 : 0;

        if (numControlLists != 1)
            return refuse ("expected one \"controls\" element, found " + juce::String (numControlLists));

        const auto controls = mapping.getChildWithName (MappingIds::controls);

        // With exactly 108 children, each a distinct id from 1 to 108, every id is present once.
        if (controls.getNumChildren() != numControls)
            return refuse ("expected 108 controls, found " + juce::String (controls.getNumChildren()));

        std::bitset<numControls> idsSeen;

        for (const auto& entry : controls)
            if (const auto result = checkControl (entry, idsSeen); result.failed())
                return result;

        return juce::Result::ok();
    }
}

juce::Result writeMappingFile (const juce::ValueTree& mapping, const juce::File& file)
{
    // createXml gives null for an invalid tree, which is reported as a save failure.
    const auto xml = mapping.createXml();

    if (xml == nullptr)
        return juce::Result::fail ("Could not save current mapping to disk");

    juce::XmlElement::TextFormat format;
    format.customEncoding = "UTF-8";
    format.lineWrapLength = 60;

    const auto text = xml->toString (format);

    if (! FileReplacement::replace (file, text.toRawUTF8(), text.getNumBytesAsUTF8()))
        return juce::Result::fail ("Failed to write mapping file");

    return juce::Result::ok();
}

juce::Result readMappingFile (const juce::File& file, juce::ValueTree& mapping)
{
    const RegularFile read (file, maxMappingFileSize);

    // Size and not-a-file refusals carry the reader's reason; missing, folder and unreadable files
    // give only the bare text.
    switch (read.getStatus())
    {
        case RegularFile::Status::read:         break;
        case RegularFile::Status::tooLarge:
        case RegularFile::Status::notAFile:     return refuse (read.getReason());
        case RegularFile::Status::missing:
        case RegularFile::Status::folder:
        case RegularFile::Status::unreadable:   return juce::Result::fail (unreadableText);
    }

    const auto xml = StrictXmlParser().parse (read.getContent());

    if (xml == nullptr)
        return juce::Result::fail (unreadableText);

    auto tree = juce::ValueTree::fromXml (*xml);

    // The mode is checked before the controls, and each check returns at its first refusal, so
    // only one reason is ever reported.
    for (const auto& check : { checkMode, checkControls })
        if (const auto result = check (tree); result.failed())
            return result;

    // Stores the mode in its canonical, trimmed form before the tree is handed over.
    tree.setProperty (MappingIds::mode, getControlMode (tree).toString(), nullptr);
    mapping = tree;
    return juce::Result::ok();
}
