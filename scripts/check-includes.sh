#!/usr/bin/env bash
# Checks the #include lines of src/: the folders depend one way (platform <- model <- ui <-
# editor, firmware), the editor sees of the upgrader only what starts it, and no files include
# each other in a loop. Also checks that XML from outside reaches JUCE's own parser nowhere: no
# code in src/ but the strict parser names juce::parseXML, juce::XmlDocument or
# juce::URL::readEntireXmlStream, and none uses juce::ApplicationProperties or a
# juce::PropertiesFile object, which read their files through it (its Options and its format
# constants, named with "PropertiesFile::", are allowed). Prints the folder dependencies; exits
# non-zero on a breach.
set -euo pipefail

cd "$(dirname "$0")/.."

# "including-file included-file" for every include of the project's own headers, relative to src/.
edges=$(grep -rHo '^#include "[a-z]*/[A-Za-z]*\.h"' src | sed -E 's#^src/([^:]*):\#include "(.*)"#\1 \2#')

# Each folder and the folders it may include.
allowedFolders='platform:
model: platform
ui: model platform
firmware: ui model platform
editor: ui model platform firmware'

# The one header of the upgrader that the editor includes.
upgraderEntry=firmware/FirmwareUpgrader.h

status=0

folderEdges=$(echo "$edges" | awk '{ split ($1, a, "/"); split ($2, b, "/"); if (a[1] != b[1]) print a[1], b[1] }' | sort -u)

echo "Folder dependencies:"
echo "$folderEdges" | awk '{ print "  " $1 " -> " $2 }'

while read -r from to; do
    allowed=$(echo "$allowedFolders" | sed -n "s/^$from://p")

    if [[ " $allowed " != *" $to "* ]]; then
        echo "Not allowed, $from -> $to:"
        echo "$edges" | awk -v f="$from/" -v t="$to/" 'index ($1, f) == 1 && index ($2, t) == 1 { print "  " $1 " includes " $2 }'
        status=1
    fi
done <<< "$folderEdges"

editorIntoUpgrader=$(echo "$edges" | awk -v entry="$upgraderEntry" '$1 ~ /^editor\// && $2 ~ /^firmware\// && $2 != entry')

if [ -n "$editorIntoUpgrader" ]; then
    echo "Not allowed, the editor includes the upgrader's internals:"
    echo "$editorIntoUpgrader" | awk '{ print "  " $1 " includes " $2 }'
    status=1
fi

# tsort names the members of every loop it meets.
for level in folders files; do
    if [ "$level" = folders ]; then pairs=$folderEdges; else pairs=$edges; fi
    loops=$( (echo "$pairs" | tsort > /dev/null) 2>&1 || true)

    if [ -n "$loops" ]; then
        echo "Include loop between $level:"
        echo "$loops" | sed 's/^tsort: /  /'
        status=1
    else
        echo "No include loop between $level."
    fi
done

# Every use of JUCE's XML parser, as file:line: text, outside src/platform/StrictXmlParser.*.
juceXmlParsing=$(grep -rnE '\b(parseXML|XmlDocument|readEntireXmlStream)\b' src \
                 | grep -vE '^src/platform/StrictXmlParser\.(h|cpp):' || true)

if [ -n "$juceXmlParsing" ]; then
    echo "Not allowed, JUCE's XML parser outside src/platform/StrictXmlParser (use StrictXmlParser):"
    echo "$juceXmlParsing" | sed 's/^/  /'
    status=1
else
    echo "No use of JUCE's XML parser outside the strict parser."
fi

# Every use of JUCE's properties files, as file:line: text, but PropertiesFile::Options and the
# like.
juceSettingsFiles=$(grep -rnP '\b(ApplicationProperties\b|PropertiesFile\b(?!::))' src || true)

if [ -n "$juceSettingsFiles" ]; then
    echo "Not allowed, JUCE's properties files, which read through its XML parser (use SettingsFile):"
    echo "$juceSettingsFiles" | sed 's/^/  /'
    status=1
else
    echo "No JUCE properties file in src/."
fi

exit $status
