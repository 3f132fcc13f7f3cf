#!/bin/sh
# Rebuilds the HEX files of this folder from their sources with gcc-avr and avr-libc (Debian
# packages gcc-avr, avr-libc, binutils-avr). Each is an atmega32u4 program that is not a keyboard
# firmware of the editor: recognition must refuse every one of them, as it is and after
# `keyloom-cli normalize`.
set -eu
cd "$(dirname "$0")"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
build() {  # name, extra linker options
    avr-gcc -mmcu=atmega32u4 -Os -Wall -Wextra -o "$out/$1.elf" "$1.c" $2
    avr-objcopy -O ihex -R .eeprom "$out/$1.elf" "$1.hex"
}
build blink ""
build tables ""
build padded ""
build padded-zero ""
build boot "-Wl,--section-start=.text=0x7000"
# A program together with the bootloader: one file from 0x0000 up to 0x7FFF.
{ grep -v '^:00000001FF' blink.hex; cat boot.hex; } > blink-with-boot.hex
