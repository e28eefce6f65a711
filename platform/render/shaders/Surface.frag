// With a picture (TEXTURED): colour times picture times light, then the
// fog. Without one, World.vert has already done all of that.
precision highp float;

out vec4 fragColor;

#ifdef TEXTURED
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
in float vFog;

uniform vec4 uColor;
uniform vec3 uFogColor;
uniform sampler2D uTexture;

void main() {
    vec4 base = uColor * vColor * texture(uTexture, vUv);
    fragColor = vec4(mix(uFogColor, base.rgb * vLight, vFog), base.a);
}
#else
in vec4 vShade;

void main() { fragColor = vShade; }
#endif
